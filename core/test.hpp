#pragma once
// A component that refreshes the environment (ambient) lighting once, before its first frame.
#include "engine/core/component.hpp"

class Test : public engine::Component {
public:
    void OnBegin() override;
};

#pragma once
// Shows the ribbon sprite named after its object on the object's image.
#include "engine/core/component.hpp"

class SetSprite : public engine::Component {
public:
    void OnBegin() override;
};

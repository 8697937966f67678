#pragma once
// The main camera's post-processing: a full-screen pass (soft bloom and a mild colour grade)
// over the whole 3D view while this component is enabled on the main camera's object.
#include "engine/core/component.hpp"

namespace engine {

class PostEffect : public Component {
public:
    float bloomThreshold = 0.75f;  // brightness above which light blooms
    float bloomIntensity = 0.6f;
    float saturation = 1.1f;
    float contrast = 1.05f;
};

}  // namespace engine

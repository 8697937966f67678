#pragma once
// The scene's directional light: it shines along its object's forward axis.
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

enum class LightType { Directional };

class Light : public Component {
public:
    Light();
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;

    // The direction the light travels, in world space.
    Vector3 direction() const;

    // The first active, enabled directional light of the live engine, or null.
    static Light* Main();
    static const std::vector<Light*>& All();

private:
    size_t registryIndex_ = 0;
};

}  // namespace engine

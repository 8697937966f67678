#pragma once
// A colour material. Renderers hold it through a shared pointer, so several can share one.
#include <memory>
#include <string>

#include "engine/core/math.hpp"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(Color c, std::string n = {}) : color(c), name(std::move(n)) {}

    static std::shared_ptr<Material> Create(Color c, std::string name = {}) {
        return std::make_shared<Material>(c, std::move(name));
    }

    Color color = Color::White();
    std::string name;
    // Drawn without the light (flat colour), for effects and the sky.
    bool unlit = false;
    // Blended by its alpha and drawn after the opaque meshes; colour alpha below 1 needs it.
    bool transparent = false;
    // Added to the lit colour.
    Color emission = Color::Black();
};

}  // namespace engine

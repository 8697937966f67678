/*
 * Keeps a process-wide list of living lights, entered by the constructor and left by the
 * destructor, from which Main picks one. Each light stores its own index, so it is removed without
 * a search.
 */
#include "engine/render/light.hpp"

#include "engine/core/engine.hpp"

namespace engine {
namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> all;
    return all;
}
}  // namespace

Light::Light() {
    registryIndex_ = Registry().size();
    Registry().push_back(this);
}

Light::~Light() {
    auto& r = Registry();
    Light* last = r.back();
    // The last light fills the gap: removing A from A, B, C leaves C, B, so Main's pick follows
    // list order, not age.
    r[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    r.pop_back();
}

const std::vector<Light*>& Light::All() { return Registry(); }

Vector3 Light::direction() const { return transform() ? transform()->forward() : Vector3(0, 0, 1); }

Light* Light::Main() {
    if (!Engine::Exists()) return nullptr;
    Engine* e = &Engine::Get();
    Light* best = nullptr;
    for (Light* l : Registry()) {
        if (!l->IsActiveAndEnabled() || &l->gameObject()->engine() != e || l->type != LightType::Directional) continue;
        if (!best) best = l;
    }
    return best;
}

}  // namespace engine

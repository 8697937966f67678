#pragma once
// Scene object helpers.
#include <memory>

namespace engine {
class SceneObject;
class Material;
}  // namespace engine

class SceneObjectExtension {
public:
    SceneObjectExtension() = delete;

    // Sets the object's layer and, if asked, every descendant's (depth first, in child order).
    // A missing object does nothing.
    static void SetLayer(engine::SceneObject* object, int layerNo, bool needSetChildrens);
    // Gives the object's renderer (if it has one) the material and, if asked, every descendant's
    // renderer; objects without a renderer are passed over, their children still visited.
    static void SetMaterial(engine::SceneObject* object, std::shared_ptr<engine::Material> material,
                            bool needSetChildrens);
};

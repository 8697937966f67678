#pragma once
// Scene object helpers.
namespace engine {
class SceneObject;
}

class SceneObjectExtension {
public:
    SceneObjectExtension() = delete;

    // Sets the object's layer and, if asked, every descendant's (depth first, in child order).
    // A missing object does nothing.
    static void SetLayer(engine::SceneObject* object, int layerNo, bool needSetChildrens);
};

/*
 * Writes the layer on the object before recursing through its transform's children, so a parent is
 * set ahead of its descendants.
 */
#include "core/scene_object_extension.hpp"

#include "engine/core/scene_object.hpp"

void SceneObjectExtension::SetLayer(engine::SceneObject* object, int layerNo, bool needSetChildrens) {
    if (!object) return;
    object->layer = layerNo;
    if (!needSetChildrens) return;
    engine::Transform* t = object->transform();
    for (size_t i = 0; i < t->childCount(); ++i) SetLayer(t->GetChild(i)->gameObject(), layerNo, true);
}

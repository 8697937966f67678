/*
 * Walks the hierarchy like SetLayer, handing the same shared material to each mesh renderer it
 * meets.
 */
#include "core/scene_object_extension.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/render/mesh_renderer.hpp"

void SceneObjectExtension::SetMaterial(engine::SceneObject* object, std::shared_ptr<engine::Material> material,
                                       bool needSetChildrens) {
    if (!object) return;
    // Only the assignment depends on a renderer; the walk goes on, so empty grouping objects do
    // not cut off their children.
    if (auto* r = object->GetComponent<engine::MeshRenderer>()) r->SetMaterial(material);
    if (!needSetChildrens) return;
    engine::Transform* t = object->transform();
    for (size_t i = 0; i < t->childCount(); ++i) SetMaterial(t->GetChild(i)->gameObject(), material, true);
}

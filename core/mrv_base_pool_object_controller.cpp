/*
 * Ties a pooled component to the scene-unloaded event and routes both the explicit and the unload
 * return through GiveBack.
 */
#include "core/mrv_base_pool_object_controller.hpp"

#include "engine/core/engine.hpp"
#include "engine/pool/object_pool.hpp"

namespace morvane {

MRVBasePoolObjectController::~MRVBasePoolObjectController() = default;

void MRVBasePoolObjectController::OnCreate() {
    unloadConnection_ = gameObject()->engine().scenes.sceneUnloaded.Subscribe([this](const engine::Scene& scene) {
        // The handler captures this, so both destroyed flags are tested before the virtual call.
        if (!IsDestroyed() && !gameObject()->IsDestroyed()) DidUnloadScene(scene);
    });
}

void MRVBasePoolObjectController::GiveBack() {
    engine::SceneObject* object = gameObject();
    // An inactive object counts as already back, so RemoveObject followed by an unload despawns it
    // once.
    if (!object || IsDestroyed() || object->IsDestroyed() || !object->activeSelf()) return;
    engine::ObjectPool::Instance().Despawn(transform());
}

void MRVBasePoolObjectController::DidUnloadScene(const engine::Scene& /*scene*/) { GiveBack(); }

void MRVBasePoolObjectController::RemoveObject() { GiveBack(); }

void MRVBasePoolObjectController::OnDespawned() { StopAllRoutines(); }

}  // namespace morvane

/*
 * Follows a scene controller by raw pointer and, for components, a weak token that shows when the
 * pointer is stale.
 */
#include "core/imrv_scene_controller.hpp"

#include "engine/core/component.hpp"

namespace morvane {

// Null or a controller that is no component stays untracked, so Get returns the pointer unchecked.
SceneControllerRef& SceneControllerRef::operator=(IMRVSceneController* controller) {
    ptr_ = controller;
    token_.reset();
    tracked_ = false;
    if (auto* c = dynamic_cast<engine::Component*>(controller)) {
        token_ = c->LifetimeToken();
        tracked_ = true;
    }
    return *this;
}

IMRVSceneController* SceneControllerRef::Get() const {
    if (tracked_ && token_.expired()) return nullptr;
    return ptr_;
}

void SceneControllerRef::Reset() {
    ptr_ = nullptr;
    token_.reset();
    tracked_ = false;
}

}  // namespace morvane

#pragma once
// The UI's per-engine state: the pointer press in progress and the notification queue.
// It starts afresh whenever a different engine is live.
#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/panel_manager.hpp"
#include "engine/ui/ui_tree.hpp"

namespace engine::ui::detail {

struct NotificationEntry {
    enum class Phase { Waiting, Showing, Closing, Done };
    NotificationTemplate tmpl;
    NotificationRequest request;
    Phase phase = Phase::Waiting;
    bool queued = true;
    float lifeLeft = -1;
    Ref<SceneObject> object;
    Ref<Notification> component;
};

struct UiState {
    Engine* engine = nullptr;
    std::weak_ptr<char> alive;  // expires with the engine
    Connection lifeHook;  // holds the token that alive watches
    Connection inputHook;
    Connection frameHook;

    // Pointer press in progress.
    bool pressActive = false;
    bool pressOverUI = false;
    bool dragging = false;
    Vector2 pressPosition{0};
    Vector2 lastPosition{0};
    Ref<Button> pressButton;
    Ref<ScrollRect> dragScroll;
    Ref<Button> hoverButton;

    // Canvases created in this engine (the UI trees' roots are among them).
    std::vector<Ref<Canvas>> canvases;
    UiTree tree;
    // Hover: the pointer position and the layout it was last tested against.
    bool hoverTested = false;
    Vector2 hoverPosition{0};
    uint64_t layoutChanges = 0;
    uint64_t hoverLayoutChanges = 0;

    // Notifications: the queue's front is showing (or closing); the rest wait.
    std::vector<std::shared_ptr<NotificationEntry>> queue;
    std::vector<std::shared_ptr<NotificationEntry>> unqueued;
    std::vector<std::shared_ptr<NotificationEntry>> shownOrder;
    // The frame's copy of shownOrder (closing one changes the list), kept to reuse its storage.
    std::vector<std::shared_ptr<NotificationEntry>> frameShowing;
    Ref<SceneObject> notificationRoot;

    void AttachInput(Engine& e);
    void AttachFrame(Engine& e);
};

// The state of the live engine.
UiState& State();
// Per-frame notification work: lifetimes, dialogs destroyed from outside.
void NotificationFrame(Engine& e);

}  // namespace engine::ui::detail

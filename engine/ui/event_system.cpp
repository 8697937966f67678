#include "engine/ui/event_system.hpp"

#include <exception>
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_state.hpp"
#include "engine/ui/ui_tree.hpp"

namespace engine::ui {

void UpdateLayout(Engine& engine) {
    auto visit = [](SceneObject* o, const detail::WalkState&) {
        for (auto& comp : o->components()) {
            Component* c = comp.get();
            if (c->IsDestroyed()) continue;
            if (auto* g = dynamic_cast<GridLayout*>(c)) {
                if (g->enabled()) g->Apply();
            } else if (auto* b = dynamic_cast<Bar*>(c)) {
                b->Apply();
            } else if (auto* bt = dynamic_cast<Button*>(c)) {
                bt->ApplyState();
            }
        }
    };
    for (Canvas* canvas : detail::RootCanvases(engine)) detail::Walk(canvas->gameObject(), {}, visit);
}

HitResult EventSystem::HitTest(Engine& engine, Vector2 p) {
    HitResult hit;
    auto canvases = detail::RootCanvases(engine);
    // Highest sorting order first; within a canvas the last drawn element is on top.
    for (auto it = canvases.rbegin(); it != canvases.rend() && !hit.graphic; ++it) {
        Graphic* top = nullptr;
        auto visit = [&](SceneObject* o, const detail::WalkState& s) {
            if (!s.blocksRaycasts) return;
            for (auto& comp : o->components()) {
                auto* g = dynamic_cast<Graphic*>(comp.get());
                if (!g || !g->raycastTarget || !g->enabled() || g->IsDestroyed()) continue;
                RectTransform* rt = g->rectTransform();
                if (!rt) continue;
                if (s.clipped && !s.clip.Contains(p.x, p.y)) continue;
                if (rt->WorldRect().Contains(p.x, p.y)) top = g;
            }
        };
        detail::Walk((*it)->gameObject(), {}, visit);
        hit.graphic = top;
    }
    if (hit.graphic) {
        hit.button = hit.graphic->gameObject()->GetComponentInParent<Button>();
        hit.scroll = hit.graphic->gameObject()->GetComponentInParent<ScrollRect>();
    }
    return hit;
}

bool EventSystem::IsPointerOverUI() { return Engine::Exists() && Engine::Get().input.pointerOverUI; }

bool EventSystem::IsPointOverUI(Vector2 screen) {
    if (!Engine::Exists()) return false;
    UpdateLayout(Engine::Get());
    return HitTest(Engine::Get(), screen).overUI();
}

namespace {
struct Pointer {
    bool present = false;
    bool began = false;
    bool ended = false;
    bool canceled = false;
    bool isMouse = false;
    Vector2 position{0};
};

Pointer ReadPointer(const InputState& in) {
    Pointer p;
    if (in.touchCount() > 0) {
        const Touch t = in.GetTouch(0);
        p.present = true;
        p.position = t.position;
        p.began = t.phase == TouchPhase::Began;
        p.ended = t.phase == TouchPhase::Ended;
        p.canceled = t.phase == TouchPhase::Canceled;
        return p;
    }
    const Vector3 m = in.mousePosition();
    p.position = {m.x, m.y};
    p.isMouse = true;
    p.began = in.GetMouseButtonDown(0);
    p.ended = in.GetMouseButtonUp(0);
    p.present = p.began || p.ended || in.GetMouseButton(0);
    return p;
}

void SetHover(detail::UiState& s, Button* b) {
    if (s.hoverButton.Get() == b) return;
    if (Button* old = s.hoverButton.Get()) old->hovered = false;
    s.hoverButton = b;
    if (b) b->hovered = true;
}
}  // namespace

void EventSystem::Process(Engine& engine) {
    detail::UiState& s = detail::State();
    InputState& in = engine.input;
    UpdateLayout(engine);
    const Pointer p = ReadPointer(in);
    Button* const previousHover = s.hoverButton.Get();
    Button* const previousPress = s.pressButton.Get();

    if (p.began) {
        const HitResult hit = HitTest(engine, p.position);
        s.pressActive = true;
        s.pressOverUI = hit.overUI();
        s.pressButton = hit.button && hit.button->IsInteractable() ? hit.button : nullptr;
        s.dragScroll = hit.scroll;
        s.pressPosition = s.lastPosition = p.position;
        s.dragging = false;
    }
    if (s.pressActive && p.present) {
        ScrollRect* scroll = s.dragScroll.Get();
        if (scroll && !s.dragging && glm::length(p.position - s.pressPosition) > DRAG_THRESHOLD) s.dragging = true;
        if (scroll && s.dragging) scroll->DragBy(p.position.y - s.lastPosition.y);
        s.lastPosition = p.position;
        Button* pressed = s.pressButton.Get();
        const HitResult now = pressed ? HitTest(engine, p.position) : HitResult{};
        if (pressed) pressed->pressed = !s.dragging && now.button == pressed && !p.ended && !p.canceled;
        if (p.ended && pressed && !s.dragging && now.button == pressed && pressed->IsInteractable()) pressed->Click();
    }
    in.pointerOverUI = s.pressActive && s.pressOverUI;
    if (p.ended || p.canceled || (s.pressActive && !p.present)) {
        if (Button* b = s.pressButton.Get()) b->pressed = false;
        s.pressActive = false;
        s.pressButton.Reset();
        s.dragScroll.Reset();
        s.dragging = false;
    }

    // Hover follows the mouse while no button is held.
    if (p.isMouse && !s.pressActive) {
        const HitResult h = HitTest(engine, p.position);
        SetHover(s, h.button && h.button->IsInteractable() ? h.button : nullptr);
    } else if (!p.isMouse) {
        SetHover(s, nullptr);
    }

    if (in.scrollDelta() != 0) {
        const Vector3 m = in.mousePosition();
        const HitResult h = HitTest(engine, {m.x, m.y});
        if (h.scroll) h.scroll->Scroll(in.scrollDelta());
        if (h.overUI()) in.pointerOverUI = true;
    }
    // Buttons whose pointer state changed show it at once.
    for (Button* b : {s.hoverButton.Get(), s.pressButton.Get(), previousHover, previousPress})
        if (b) b->ApplyState();
}

void EventSystem::Attach(Engine& engine) { detail::State().AttachInput(engine); }

}  // namespace engine::ui

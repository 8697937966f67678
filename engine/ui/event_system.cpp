/*
 * Lays out the UI trees, finds the topmost graphic under a point and turns touch or mouse state
 * into clicks, drags, hover and wheel scrolling. Process drives the frame: layout first, then the
 * pointer is read, hit-tested and compared with the press and hover that detail::State() remembers
 * from earlier frames. Its verdict goes to input.pointerOverUI, which IsPointerOverUI reads back,
 * while IsPointOverUI does a fresh layout and hit test.
 */
#include "engine/ui/event_system.hpp"

#include <exception>
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_state.hpp"
#include "engine/ui/ui_tree.hpp"

namespace engine::ui {

namespace {
// Grid layouts, bars and button states, then the placements.
detail::UiTree& ApplyAndLayout(Engine& engine) {
    detail::UiState& st = detail::State();
    detail::UiTree& tree = detail::Trees(engine);
    auto visit = [&tree](const detail::UiNode& n, const detail::WalkState& s) {
        const detail::UiPart* part = tree.parts(n);
        for (uint32_t i = n.partsBegin; i < n.partsEnd; ++i, ++part) {
            Component* c = part->component;
            if (c->IsDestroyed()) continue;
            switch (part->kind) {
                case detail::UiPart::Kind::Grid:
                    if (c->enabled()) static_cast<GridLayout*>(c)->Apply();
                    break;
                case detail::UiPart::Kind::Bar: static_cast<Bar*>(c)->Apply(); break;
                case detail::UiPart::Kind::Button: static_cast<Button*>(c)->ApplyState(s.interactable); break;
                default: break;
            }
        }
    };
    for (size_t k = 0; k < tree.rootNodes().size(); ++k) {
        detail::WalkState s;
        s.interactable = tree.RootInteractable(k);
        tree.Walk(tree.rootNodes()[k], s, visit);
    }
    // Comes after the walk so that what the grids and bars just changed is included. The counter
    // lets Process notice that elements moved under a resting mouse.
    if (tree.Layout()) ++st.layoutChanges;
    return tree;
}
}  // namespace

void UpdateLayout(Engine& engine) { ApplyAndLayout(engine); }

// Refreshes placements but does not apply grids, bars or button states; a caller that needs those
// current runs UpdateLayout first, as IsPointOverUI does.
HitResult EventSystem::HitTest(Engine& engine, Vector2 p) {
    HitResult hit;
    detail::UiState& st = detail::State();
    detail::UiTree& tree = detail::Trees(engine);
    if (tree.Layout()) ++st.layoutChanges;
    const auto& roots = tree.rootNodes();
    // Highest sorting order first; within a canvas the last drawn element is on top.
    for (size_t k = roots.size(); k-- > 0 && !hit.graphic;) {
        Graphic* top = nullptr;
        auto visit = [&](const detail::UiNode& n, const detail::WalkState& s) {
            if (!s.blocksRaycasts || !n.rect) return;
            const detail::UiPart* part = tree.parts(n);
            for (uint32_t i = n.partsBegin; i < n.partsEnd; ++i, ++part) {
                if (part->kind != detail::UiPart::Kind::Image && part->kind != detail::UiPart::Kind::Text &&
                    part->kind != detail::UiPart::Kind::Graphic)
                    continue;
                auto* g = static_cast<Graphic*>(part->component);
                if (!g->raycastTarget || !g->enabled() || g->IsDestroyed()) continue;
                if (s.clipped && !s.clip.Contains(p.x, p.y)) continue;
                if (n.placement.world.Contains(p.x, p.y)) top = g;
            }
        };
        tree.Walk(roots[k], visit);
        hit.graphic = top;
    }
    if (hit.graphic) {
        // The lookup climbs from the graphic, so a hit on an icon inside a button finds the
        // button, while an unrelated graphic drawn over it yields none.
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

// The first touch wins over the mouse, and isMouse then stays false, which makes Process drop the
// hover.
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
    p.isMouse = in.mousePresent();
    p.began = in.GetMouseButtonDown(0);
    p.ended = in.GetMouseButtonUp(0);
    // An idle mouse is not present, yet its position and isMouse still serve the hover test.
    // Including p.ended keeps the release frame present, so the click can be decided in it.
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
    ApplyAndLayout(engine);
    const Pointer p = ReadPointer(in);
    Button* const previousHover = s.hoverButton.Get();
    Button* const previousPress = s.pressButton.Get();
    const bool wasPressActive = s.pressActive;
    const bool previousPressed = previousPress && previousPress->pressed;

    if (p.began) {
        const HitResult hit = HitTest(engine, p.position);
        // Set even when the press missed the UI, so that pressOverUI keeps its answer until the
        // release, wherever the pointer slides.
        s.pressActive = true;
        s.pressOverUI = hit.overUI();
        // A button that is not interactable still makes the press count as over the UI, but it is
        // not remembered and gets no click.
        s.pressButton = hit.button && hit.button->IsInteractable() ? hit.button : nullptr;
        s.dragScroll = hit.scroll;
        s.pressPosition = s.lastPosition = p.position;
        s.dragging = false;
    }
    if (s.pressActive && p.present) {
        ScrollRect* scroll = s.dragScroll.Get();
        // The distance is taken from the press point and must exceed the threshold. Pressed at
        // (100,100): at y 108 the distance 8 is no drag yet; at y 112 it is 12, so dragging starts
        // and DragBy gets 112 - 108 = 4, not the whole 12.
        if (scroll && !s.dragging && glm::length(p.position - s.pressPosition) > DRAG_THRESHOLD) s.dragging = true;
        if (scroll && s.dragging) scroll->DragBy(p.position.y - s.lastPosition.y);
        s.lastPosition = p.position;
        Button* pressed = s.pressButton.Get();
        const HitResult now = pressed ? HitTest(engine, p.position) : HitResult{};
        // Sliding off the button lifts it and sliding back presses it again; a drag releases it
        // for good, as dragging stays set until the press ends.
        if (pressed) pressed->pressed = !s.dragging && now.button == pressed && !p.ended && !p.canceled;
        if (p.ended && pressed && !s.dragging && now.button == pressed && pressed->IsInteractable()) pressed->Click();
    }
    // Worked out before the press is cleared below, so the release frame still reports it.
    in.pointerOverUI = s.pressActive && s.pressOverUI;
    // The last condition ends a press whose pointer vanished without an ended or canceled phase.
    if (p.ended || p.canceled || (s.pressActive && !p.present)) {
        if (Button* b = s.pressButton.Get()) b->pressed = false;
        s.pressActive = false;
        s.pressButton.Reset();
        s.dragScroll.Reset();
        s.dragging = false;
    }

    // Hover follows the mouse while no button is held: tested again when the mouse moved, a
    // press ended, the layout changed or the hovered button stopped being interactable.
    if (p.isMouse && !s.pressActive) {
        Button* hovered = s.hoverButton.Get();
        if (!s.hoverTested || p.position != s.hoverPosition || wasPressActive || s.layoutChanges != s.hoverLayoutChanges ||
            (hovered && (!hovered->interactable || !hovered->IsActiveAndEnabled()))) {
            const HitResult h = HitTest(engine, p.position);
            SetHover(s, h.button && h.button->IsInteractable() ? h.button : nullptr);
            s.hoverTested = true;
            s.hoverPosition = p.position;
            s.hoverLayoutChanges = s.layoutChanges;
        }
    } else {
        // While a mouse button is held the hover is left as it was; without a mouse it is cleared.
        // The reset flag forces a new test afterwards.
        if (!p.isMouse) SetHover(s, nullptr);
        s.hoverTested = false;
    }

    if (in.scrollDelta() != 0) {
        const Vector3 m = in.mousePosition();
        const HitResult h = HitTest(engine, {m.x, m.y});
        if (h.scroll) h.scroll->Scroll(in.scrollDelta());
        if (h.overUI()) in.pointerOverUI = true;
    }
    // Buttons whose pointer state changed show it at once.
    Button* const press = s.pressButton.Get();
    // ApplyAndLayout ran before the input was read, so without this the change would show a frame
    // late. One button may appear twice in the list, which merely applies its state again.
    if (s.hoverButton.Get() != previousHover || press != previousPress || (press && press->pressed != previousPressed) ||
        (previousPress && previousPress->pressed != previousPressed))
        for (Button* b : {s.hoverButton.Get(), press, previousHover, previousPress})
            if (b) b->ApplyState();
}

void EventSystem::Attach(Engine& engine) { detail::State().AttachInput(engine); }

}  // namespace engine::ui

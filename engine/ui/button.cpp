/*
 * Holds the widgets' behaviour and turns their state into image and rectangle properties. A button
 * works out its state afresh from its flags and the groups above it, so a change shows only once
 * ApplyState runs again. A bar pushes its value into its fill image on SetValue, while the scroll
 * view moves its content through anchoredPosition, with drags and wheel steps ending in
 * ClampContent. The grid places its children only when Apply is called.
 */
#include "engine/ui/button.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"

namespace engine::ui {

// ---------------- Button ----------------
void Button::OnCreate() {
    if (!targetGraphic) targetGraphic = GetComponent<Image>();
}

void Button::Click() {
    const auto handlers = onClick;  // a handler may change the list
    for (const auto& h : handlers) {
        if (!h) continue;
        try {
            h();
        } catch (const std::exception& e) {
            Log::Error("Click handler of " + name() + " failed: " + e.what());
        } catch (...) {
            Log::Error("Click handler of " + name() + " failed");
        }
    }
}

bool Button::GroupsAllow() const {
    // The walk starts at the button's own object and goes up to the root. One blocking group is
    // enough: an interactable group nearer the button cannot override it.
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* g = t->gameObject()->GetComponent<CanvasGroup>())
            if (!g->interactable) return false;
    return true;
}

bool Button::IsInteractable() const { return interactable && IsActiveAndEnabled() && GroupsAllow(); }

SelectionState Button::state() const { return state(GroupsAllow()); }

SelectionState Button::state(bool groupsAllow) const {
    if (!IsInteractable(groupsAllow)) return SelectionState::Disabled;
    // The order of the tests sets the priority: a button both pressed and hovered shows as
    // pressed, and a disabled one ignores both flags.
    if (pressed) return SelectionState::Pressed;
    if (hovered) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Button::SetSprites(SpritePtr normal, SpritePtr hover, SpritePtr pressedSprite, SpritePtr disabled) {
    // Repeats the lookup of OnCreate, so the normal sprite finds its image even if targetGraphic
    // is still unset. Without an image the other three sprites are still stored.
    if (!targetGraphic) targetGraphic = GetComponent<Image>();
    if (Image* img = targetGraphic.Get()) img->sprite = std::move(normal);
    spriteState.highlightedSprite = std::move(hover);
    spriteState.pressedSprite = std::move(pressedSprite);
    spriteState.disabledSprite = std::move(disabled);
}

void Button::ApplyState() {
    // Testing the image first saves the walk up the parents when there is nothing to paint.
    if (targetGraphic.Get()) ApplyState(GroupsAllow());
}

void Button::ApplyState(bool groupsAllow) {
    Image* img = targetGraphic.Get();
    if (!img) return;
    switch (state(groupsAllow)) {
        case SelectionState::Normal:
            img->overrideSprite = nullptr;
            img->tint = Color::White();
            break;
        case SelectionState::Highlighted:
            img->overrideSprite = spriteState.highlightedSprite;
            // The grey tint stands in for a missing state sprite. When there is one, white leaves
            // its colours as they are.
            img->tint = spriteState.highlightedSprite ? Color::White() : Color(0.96f, 0.96f, 0.96f, 1);
            break;
        case SelectionState::Pressed:
            img->overrideSprite = spriteState.pressedSprite;
            img->tint = spriteState.pressedSprite ? Color::White() : Color(0.78f, 0.78f, 0.78f, 1);
            break;
        case SelectionState::Disabled:
            img->overrideSprite = spriteState.disabledSprite;
            img->tint = spriteState.disabledSprite ? Color::White() : Color(0.78f, 0.78f, 0.78f, 0.5f);
            break;
    }
}

// ---------------- Bar ----------------
void Bar::SetValue(float v) {
    // The range may run backwards, but clamp needs its limits in order. With minValue 10 and
    // maxValue 0 a value of 7 is kept, and normalizedValue gives (7 - 10) / (0 - 10) = 0.3.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    value_ = v;
    Apply();
}

void Bar::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    // Setting the old value again clamps it to the new range and refreshes the fill.
    SetValue(value_);
}

float Bar::normalizedValue() const {
    // An empty range would divide by zero below.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Bar::Apply() {
    if (Image* img = fillImage.Get()) {
        img->type = ImageType::Filled;
        img->fillAmount = normalizedValue();
    }
}

// ---------------- ScrollRect ----------------
void ScrollRect::OnCreate() {
    if (!viewport) viewport = GetComponent<RectTransform>();
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

float ScrollRect::ContentMinY() const {
    // Not checked for null here: the callers test content and viewport first.
    RectTransform* c = content.Get();
    return c->localPosition().y + c->rect().y;
}

float ScrollRect::ViewMinY() const { return viewRect()->rect().y; }

float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* c = content.Get();
    RectTransform* v = viewRect();
    if (!c || !v) return 0;
    const float H = c->rect().height, V = v->rect().height;
    if (H <= V) return ViewMinY() > ContentMinY() ? 1.0f : 0.0f;
    // For H = 1000, V = 400 and a view edge at -400, a content edge at -1000 gives 600 / 600 = 1
    // (top) and one at -400 gives 0 (bottom).
    return (ViewMinY() - ContentMinY()) / (H - V);
}

void ScrollRect::SetVerticalNormalizedPosition(float p) {
    RectTransform* c = content.Get();
    RectTransform* v = viewRect();
    if (!c || !v) return;
    const float H = c->rect().height, V = v->rect().height;
    if (H <= V) return;
    p = std::clamp(p, 0.0f, 1.0f);
    // The inverse of the formula in verticalNormalizedPosition: with H = 1000, V = 400 and a view
    // edge at -400, p = 0.5 wants the content edge at -700. Only the difference is then added, so
    // the anchors need not be known.
    const float wantedMin = ViewMinY() - p * (H - V);
    c->anchoredPosition.y += wantedMin - ContentMinY();
}

void ScrollRect::ClampContent() {
    RectTransform* c = content.Get();
    RectTransform* v = viewRect();
    if (!c || !v) return;
    const float H = c->rect().height, V = v->rect().height;
    const float viewMin = ViewMinY();
    const float contentMin = ContentMinY();
    if (H <= V) {
        // Keep a content that fits at the top of the view.
        c->anchoredPosition.y += (viewMin + V) - (contentMin + H);
        return;
    }
    // Content taller than the view must cover it, so neither of its edges may come inside. As H >
    // V, at most one of the two tests can hold, and one correction is enough.
    if (contentMin > viewMin) c->anchoredPosition.y += viewMin - contentMin;
    else if (contentMin + H < viewMin + V) c->anchoredPosition.y += (viewMin + V) - (contentMin + H);
}

void ScrollRect::DragBy(float dyPixels) {
    RectTransform* c = content.Get();
    if (!c || !vertical) return;
    const float s = c->canvasScale();
    // Pixels become canvas units: a drag of 30 pixels at scale 1.5 moves the content by 20. A
    // scale of 0 must not reach the division.
    c->anchoredPosition.y += s > 0 ? dyPixels / s : dyPixels;
    ClampContent();
}

void ScrollRect::Scroll(float steps) {
    RectTransform* c = content.Get();
    if (!c || !vertical) return;
    // Lowering the content brings its upper part into view, hence the minus for positive steps.
    c->anchoredPosition.y -= steps * scrollSensitivity;
    ClampContent();
}

// ---------------- GridLayout ----------------
void GridLayout::Apply() {
    auto* self = GetComponent<RectTransform>();
    if (!self || columns < 1) return;
    const Rect r = self->rect();
    int index = 0;
    for (Transform* ch : transform()->children()) {
        SceneObject* o = ch->gameObject();
        // Skipped children do not advance index, so they leave no gap in the grid.
        if (!o->activeSelf() || o->IsDestroyed()) continue;
        auto* rt = o->GetComponent<RectTransform>();
        if (!rt) continue;
        // With 5 columns, index 7 lands in column 2 of row 1, both counted from 0.
        const int col = index % columns, row = index / columns;
        ++index;
        const float rowWidth = columns * cellSize.x + (columns - 1) * spacing.x;
        // rowWidth counts full columns, so a shorter last row starts at the same left edge as the
        // others instead of being centred by itself.
        const float left = centerRows ? (r.width - rowWidth) * 0.5f : 0.0f;
        // Anchored to the upper left with a central pivot, the position is the cell's centre, and
        // y is negative because rows go down. With cells 100 wide and spacing 10, column 2 is
        // centred at left + 220 + 50.
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = cellSize;
        rt->anchoredPosition = {left + col * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                                -(paddingTop + row * (cellSize.y + spacing.y) + cellSize.y * 0.5f)};
    }
}

}  // namespace engine::ui

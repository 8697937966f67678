#include "engine/ui/rect_transform.hpp"

#include <vector>

#include "engine/core/scene_object.hpp"
#include "engine/ui/canvas.hpp"

namespace engine::ui {

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - (anchoredPosition - sizeDelta * pivot);
    sizeDelta -= offset;
    anchoredPosition += offset * (Vector2(1) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - (anchoredPosition + sizeDelta * (Vector2(1) - pivot));
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

RectTransform* RectTransform::parentRect() const {
    Transform* t = transform();
    if (!t || !t->parent()) return nullptr;
    return t->parent()->gameObject()->GetComponent<RectTransform>();
}

namespace {
// The parent's rectangle in its local coordinates; at the root, the canvas (or the screen)
// with its origin at the lower left.
Rect ParentRect(const RectTransform& r) {
    if (RectTransform* p = r.parentRect()) return p->rect();
    if (Canvas* c = r.gameObject()->GetComponent<Canvas>()) {
        const Vector2 s = c->size();
        return {0, 0, s.x, s.y};
    }
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
}  // namespace

Vector2 RectTransform::size() const {
    const Rect p = ParentRect(*this);
    return {p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x, p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
    const Rect p = ParentRect(*this);
    if (axis == 0)
        sizeDelta.x = value - p.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = value - p.height * (anchorMax.y - anchorMin.y);
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::localPosition() const {
    const Rect p = ParentRect(*this);
    const Vector2 aMin{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
    const Vector2 aMax{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
    const Vector2 anchorRef = aMin + (aMax - aMin) * pivot;
    return anchorRef + anchoredPosition;
}

Vector2 RectTransform::Scale2() const {
    const Vector3 s = transform()->localScale();
    return {s.x, s.y};
}

Canvas* RectTransform::canvas() const {
    for (const RectTransform* r = this; r; r = r->parentRect())
        if (Canvas* c = r->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}

float RectTransform::canvasScale() const {
    const RectTransform* root = this;
    while (RectTransform* p = root->parentRect()) root = p;
    Canvas* c = root->gameObject()->GetComponent<Canvas>();
    return c ? c->scaleFactor() : 1.0f;
}

Vector2 RectTransform::LocalToScreen(Vector2 p) const {
    const RectTransform* node = this;
    for (;;) {
        p = p * node->Scale2() + node->localPosition();
        RectTransform* parent = node->parentRect();
        if (!parent) break;
        node = parent;
    }
    return p * canvasScale();
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
    Vector2 p = screen / canvasScale();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Vector2 s = (*it)->Scale2();
        p = (p - (*it)->localPosition());
        p.x = s.x != 0 ? p.x / s.x : 0;
        p.y = s.y != 0 ? p.y / s.y : 0;
    }
    return p;
}

Rect RectTransform::WorldRect() const {
    const Rect r = rect();
    const Vector2 a = LocalToScreen({r.x, r.y});
    const Vector2 b = LocalToScreen({r.x + r.width, r.y + r.height});
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

}  // namespace engine::ui

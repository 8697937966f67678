/*
 * Turns anchors, pivot, size delta and anchored position into rectangles, and maps points between
 * an element's local coordinates and screen pixels. PlaceIn does the layout arithmetic for one
 * element; placement() recurses to the root and applies it on the way back down, and the size,
 * rectangle and screen queries read its result. No layout result is stored, so changed fields
 * count at the next call. Only the parent and canvas look-ups are cached, and RefreshLinks must
 * run before either is read.
 */
#include "engine/ui/rect_transform.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/canvas.hpp"

namespace engine::ui {

// Moves the lower left corner and leaves offsetMax as it was. With pivot 0.5, size 100 and
// position 0, offsetMin is -50; asking for -70 gives offset -20, size 120 and position -10, so the
// edges are -70 and still 50.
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

// The pivot is left alone: with no size delta or offset the rectangle covers the parent's whatever
// the pivot is.
void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::RefreshLinks() const {
    SceneObject* o = gameObject();
    const uint64_t version = o ? o->engine().watchedStructureVersion() : 0;
    // Version 0 means no usable version, so the links are looked up on each call instead of being
    // taken from the cache.
    if (version != 0 && version == linksVersion_) return;
    linksVersion_ = version;
    Transform* t = transform();
    // Only the direct parent is asked: a parent without a RectTransform makes this element a root,
    // even if a farther ancestor has one.
    parentLink_ = t && t->parent() ? t->parent()->gameObject()->GetComponent<RectTransform>() : nullptr;
    canvasLink_ = o ? o->GetComponent<Canvas>() : nullptr;
}

RectTransform* RectTransform::parentRect() const {
    RefreshLinks();
    return parentLink_;
}

RectTransform::Placement RectTransform::PlaceIn(const Placement* parent) const {
    RefreshLinks();
    // The parent's rectangle in its local coordinates; at the root, the canvas (or the screen)
    // with its origin at the lower left.
    Rect p;
    Placement out;
    if (parent) {
        p = parent->local;
        out.canvasScale = parent->canvasScale;
    } else if (canvasLink_) {
        const Vector2 s = canvasLink_->size();
        p = {0, 0, s.x, s.y};
        out.canvasScale = canvasLink_->scaleFactor();
    } else {
        p = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    }
    // The canvas scale enters once, at the root, and reaches descendants through their parent's
    // scale.
    const Vector2 parentScale = parent ? parent->scale : Vector2(out.canvasScale);
    const Vector2 parentOffset = parent ? parent->offset : Vector2(0);

    // The size delta is added to the span between the anchors: in a parent 200 wide, anchors 0.25
    // and 0.75 with a delta of 20 give 120.
    const Vector2 size{p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                       p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    out.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const Vector2 aMin{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
    const Vector2 aMax{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
    const Vector2 position = aMin + (aMax - aMin) * pivot + anchoredPosition;
    out.scale = parentScale * Scale2();
    out.offset = parentOffset + parentScale * position;
    const Vector2 a = Vector2(out.local.x, out.local.y) * out.scale + out.offset;
    const Vector2 b = Vector2(out.local.xMax(), out.local.yMax()) * out.scale + out.offset;
    // A negative object scale swaps the corners, so they are sorted to keep the screen rectangle's
    // width and height from going negative.
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    out.world = {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
    return out;
}

RectTransform::Placement RectTransform::placement() const {
    RectTransform* p = parentRect();
    if (!p) return PlaceIn(nullptr);
    const Placement parent = p->placement();
    return PlaceIn(&parent);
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
    const Rect r = placement().local;
    return {r.width, r.height};
}

// Solves PlaceIn's size formula for the size delta: for a width of 150 in a parent 200 wide with
// anchors 0 and 0.5, the delta becomes 50.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
    const Rect p = ParentRect(*this);
    if (axis == 0)
        sizeDelta.x = value - p.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = value - p.height * (anchorMax.y - anchorMin.y);
}

Rect RectTransform::rect() const { return placement().local; }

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
    for (const RectTransform* r = this; r; r = r->parentRect()) {
        // The loop's parentRect() call refreshed the previous element's links, not this one's.
        r->RefreshLinks();
        if (r->canvasLink_) return r->canvasLink_;
    }
    return nullptr;
}

float RectTransform::canvasScale() const { return placement().canvasScale; }

Vector2 RectTransform::LocalToScreen(Vector2 p) const {
    const Placement pl = placement();
    return p * pl.scale + pl.offset;
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
    Vector2 p = screen / canvasScale();
    // Runs from the root down, since each step turns the parent's coordinates into the element's
    // own. At canvas scale 2, screen x 300 becomes 150; a root at 100 makes it 50, and a child at
    // 10 with scale 2 makes it 20. An axis with zero scale yields 0 instead of a division by zero.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Vector2 s = (*it)->Scale2();
        p = (p - (*it)->localPosition());
        p.x = s.x != 0 ? p.x / s.x : 0;
        p.y = s.y != 0 ? p.y / s.y : 0;
    }
    return p;
}

Rect RectTransform::WorldRect() const { return placement().world; }

}  // namespace engine::ui

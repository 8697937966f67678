#pragma once
// The rectangle of a UI element: anchors in the parent's rectangle, a pivot, a size delta and an
// anchored position. Coordinates are canvas units, y up; a rectangle's local coordinates have
// their origin at its pivot.
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/screen.hpp"

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
public:
    // The UI's trees keep look-ups of the elements: their structure changes are watched.
    RectTransform() { WatchStructure(); }
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{0, 0};

    // Edges relative to the anchors: lower left and upper right.
    Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1) - pivot); }
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent exactly (anchors 0..1, no offsets).
    void Stretch();
    // Sets the width (axis 0) or height (axis 1) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The parent's rectangle transform, or none at the root of a UI tree.
    RectTransform* parentRect() const;
    // The rectangle in local coordinates: x = -pivot.x * width, y = -pivot.y * height.
    Rect rect() const;
    Vector2 size() const;
    // The pivot's position in the parent's local coordinates (relative to the parent's pivot).
    Vector2 localPosition() const;
    // The rectangle in screen pixels (origin lower left, y up), object scales included.
    Rect WorldRect() const;
    // A local point in screen pixels, and back.
    Vector2 LocalToScreen(Vector2 local) const;
    Vector2 ScreenToLocal(Vector2 screen) const;
    // The canvas this element lies under (its own or the nearest ancestor's), or none.
    Canvas* canvas() const;
    // Screen pixels per canvas unit (1 without a canvas).
    float canvasScale() const;

    // Where the element lies: its local rectangle, the map from its local coordinates to screen
    // pixels (screen = local * scale + offset), the canvas scale and the screen rectangle.
    struct Placement {
        Rect local;
        Vector2 scale{1};
        Vector2 offset{0};
        float canvasScale = 1;
        Rect world;
    };
    // Computed up the chain of parents.
    Placement placement() const;
    // Given the parent's placement (none at the root of a UI tree): the UI pass lays its trees
    // out from the top down this way.
    Placement PlaceIn(const Placement* parent) const;

private:
    Vector2 Scale2() const;
    // The parent's rectangle transform and the canvas on this object, looked up again only when
    // the structure of the UI's trees has changed.
    void RefreshLinks() const;
    mutable uint64_t linksVersion_ = 0;
    mutable RectTransform* parentLink_ = nullptr;
    mutable Canvas* canvasLink_ = nullptr;
};

}  // namespace engine::ui

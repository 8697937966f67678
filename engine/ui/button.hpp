#pragma once
// Clickable widgets: a button with click handlers and state sprites, a bar showing a value on
// its own scale, a vertical scroll view, and a grid that arranges its children.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

// The sprites a button shows instead of its image's own sprite; an empty one keeps the image's.
struct SpriteState {
    SpritePtr highlightedSprite;
    SpritePtr pressedSprite;
    SpritePtr disabledSprite;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Button : public Component {
public:
    Button() { WatchStructure(); }
    bool interactable = true;
    // The image whose sprite follows the state; the image on the same object unless set.
    Ref<Image> targetGraphic;
    SpriteState spriteState;
    // Click handlers, run in order; bound by the scene data.
    std::vector<std::function<void()>> onClick;

    void OnCreate() override;
    void AddListener(std::function<void()> handler) { onClick.push_back(std::move(handler)); }
    void RemoveAllListeners() { onClick.clear(); }
    // Runs the click handlers (a failing handler is logged; the others still run).
    void Click();
    // Interactable, and no enclosing group switches interaction off.
    bool IsInteractable() const;
    SelectionState state() const;
    // The same, given whether the groups above allow interaction (the UI pass knows that).
    bool IsInteractable(bool groupsAllow) const { return groupsAllow && interactable && IsActiveAndEnabled(); }
    SelectionState state(bool groupsAllow) const;
    // The normal sprite goes to the image; the other three to the sprite state.
    void SetSprites(SpritePtr normal, SpritePtr hover, SpritePtr pressed, SpritePtr disabled = nullptr);
    // Puts the state's sprite and tint on the target image (the UI does this every frame).
    void ApplyState();
    void ApplyState(bool groupsAllow);

    // Pointer state, kept by the event system.
    bool hovered = false;
    bool pressed = false;

private:
    // No enclosing group switches interaction off.
    bool GroupsAllow() const;
};

// A bar widget: a value between minValue and maxValue shown as the fill of an image.
class Bar : public Component {
public:
    Bar() { WatchStructure(); }
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<Image> fillImage;

    float value() const { return value_; }
    // Clamped to minValue..maxValue (rounded when wholeNumbers).
    void SetValue(float v);
    void SetRange(float min, float max);
    // 0..1 along the range.
    float normalizedValue() const;
    void Apply();

private:
    float value_ = 0;
};

// A vertical scroll view: content moves inside a viewport; dragged with the pointer or scrolled
// with the wheel, kept inside the content's range.
class ScrollRect : public Component {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the scroll view's own rectangle unless set
    bool vertical = true;
    // Canvas units per wheel step.
    float scrollSensitivity = 60;

    void OnCreate() override;
    RectTransform* viewRect() const;
    // 1 shows the top of the content, 0 its bottom. A content that fits the viewport reads 1
    // when its lower edge lies below the viewport's, else 0; setting it then changes nothing.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float p);
    // Moves the content by a pointer drag of dy screen pixels (up is positive).
    void DragBy(float dyPixels);
    // One wheel movement; positive scrolls toward the top.
    void Scroll(float steps);

private:
    // The content's lower edge and the viewport's, in the viewport's local coordinates.
    float ContentMinY() const;
    float ViewMinY() const;
    void ClampContent();
};

// Arranges the active children in rows from the upper left: columns per row, fixed cell size.
class GridLayout : public Component {
public:
    GridLayout() { WatchStructure(); }
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    int columns = 5;
    float paddingTop = 0;
    // Rows are centred horizontally in the rectangle.
    bool centerRows = true;
    void Apply();
};

}  // namespace engine::ui

#pragma once
// The root of a UI tree: sized to the screen and scaled from a reference resolution.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine::ui {

class RectTransform;

// How the scale follows the screen when its shape differs from the reference resolution's.
enum class ScreenMatchMode {
    // The whole reference rectangle stays on the screen: the smaller of the two axis ratios.
    Expand,
    // A blend of the width and height ratios chosen by matchWidthOrHeight.
    MatchWidthOrHeight,
};

class Canvas : public Component {
public:
    Canvas() { WatchStructure(); }
    // Scale with screen size: the layout is written for this resolution.
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    // With MatchWidthOrHeight: 0 matches the width, 1 the height, in between a blend of both
    // (on a log scale).
    float matchWidthOrHeight = 0;
    // Canvases draw in ascending order; a higher order is drawn over a lower one and hit first.
    int sortingOrder = 0;

    void OnCreate() override;
    // Screen pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    // The canvas's size in canvas units (the screen size divided by the scale factor).
    Vector2 size() const;
    RectTransform* rectTransform() const;
};

}  // namespace engine::ui

#pragma once
// Fits the main camera's orthographic size to the screen once, so that a layout of _widthUnit x
// _minHightUnit world units stays fully visible.
#include "engine/core/component.hpp"

namespace morvane {

class ScreenSizeAdjustController : public engine::Component {
public:
    float _widthUnit = 1080;
    float _minHightUnit = 2160;

    // The orthographic size for a screen of width x height pixels.
    static float FitSize(float width, float height, float widthUnit, float minHightUnit);

    void OnBegin() override;
};

}  // namespace morvane

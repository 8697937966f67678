/*
 * Derives an orthographic size, which is half the visible height, from the width to be shown, with
 * a floor from the minimum height. For 1080 x 2160 units, a 1080 x 2400 screen gives 1200, while
 * 1080 x 1920 gives 960, raised to 1080.
 */
#include "core/screen_size_adjust_controller.hpp"

#include <algorithm>

#include "engine/core/screen.hpp"
#include "engine/render/camera.hpp"

namespace morvane {

float ScreenSizeAdjustController::FitSize(float width, float height, float widthUnit, float minHightUnit) {
    const float a = height / width;
    float size = a * (widthUnit * 0.5f);
    const float lower = minHightUnit * 0.5f;
    if (size < lower) size = lower;
    return size;
}

void ScreenSizeAdjustController::OnBegin() {
    if (engine::Camera* cam = engine::Camera::main())
        cam->orthographicSize = FitSize(static_cast<float>(engine::Screen::width()),
                                        static_cast<float>(engine::Screen::height()), _widthUnit, _minHightUnit);
}

}  // namespace morvane

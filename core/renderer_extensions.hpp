#pragma once
// How many corners of a UI rectangle a camera sees on the screen.
namespace engine {
class Camera;
}
namespace engine::ui {
class RectTransform;
}

class RendererExtensions {
public:
    // Corners whose screen point lies in the screen (minimum included, maximum excluded): 0 to 4.
    static int CountCornersVisibleFrom(const engine::ui::RectTransform& rectangle, const engine::Camera& camera);
    static bool IsFullyVisibleFrom(const engine::ui::RectTransform& rectangle, const engine::Camera& camera) {
        return CountCornersVisibleFrom(rectangle, camera) == 4;
    }
    static bool IsVisibleFrom(const engine::ui::RectTransform& rectangle, const engine::Camera& camera) {
        return CountCornersVisibleFrom(rectangle, camera) > 0;
    }
};

#pragma once
// Scrolls a vertical scroll view so that an item of its content stands at the top, the bottom
// or the centre of the view. Each returns the vertical position set (1 top, 0 bottom).
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"

class ScrollRectExtension {
public:
    static float ScrollToBeTop(engine::ui::ScrollRect* scrollView, engine::SceneObject* item);
    static float ScrollToBeBottom(engine::ui::ScrollRect* scrollView, engine::SceneObject* item);
    static float ScrollToCentering(engine::ui::ScrollRect* scrollView, engine::SceneObject* item);

private:
    static float ScrollToCore(engine::ui::ScrollRect* scrollView, engine::SceneObject* item, float align);
    // The item's lower edge in its parent's coordinates.
    static float GetPosY(const engine::ui::RectTransform* rect);
};

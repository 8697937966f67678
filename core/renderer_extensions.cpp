/*
 * Takes the rectangle's four local corners through its transform into world space, then through
 * the camera into pixels, and counts those inside the screen bounds.
 */
#include "core/renderer_extensions.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/core/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"

int RendererExtensions::CountCornersVisibleFrom(const engine::ui::RectTransform& rectangle, const engine::Camera& camera) {
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    const engine::Rect r = rectangle.rect();
    const engine::Transform* t = rectangle.transform();
    const engine::Vector3 local[4] = {{r.x, r.y, 0}, {r.x, r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.y, 0}};
    int visible = 0;
    for (const auto& corner : local) {
        const engine::Vector3 p = camera.WorldToScreenPoint(t->TransformPoint(corner));
        // On a screen 1080 pixels wide, x = 1079.5 counts and x = 1080 does not; z plays no part
        // in the test.
        if (p.x >= screen.x && p.x < screen.xMax() && p.y >= screen.y && p.y < screen.yMax()) ++visible;
    }
    return visible;
}

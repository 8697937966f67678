/*
 * Turns the safe area from pixels into anchor fractions of the screen: with a height of 2000, an
 * area from y = 100 to 1900 gives anchors 0.05 and 0.95.
 */
#include "core/safe_area.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace morvane {

void SafeArea::OnCreate() { rectTransform = GetComponent<engine::ui::RectTransform>(); }

void SafeArea::ApplySafeArea() {
    engine::ui::RectTransform* rt = rectTransform.Get();
    if (!rt) return;
    const engine::Rect area = GetSafeArea();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // A screen without size would make the divisions below meaningless.
    if (w <= 0 || h <= 0) return;
    rt->anchorMin = {area.x / w, area.y / h};
    rt->anchorMax = {(area.x + area.width) / w, (area.y + area.height) / h};
}

}  // namespace morvane

/*
 * Makes an object the root of a UI tree by giving it a stretched rectangle, listing it in the
 * shared UI state and attaching the event system, and computes its scale from the current screen
 * size on each call.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/core/screen.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_state.hpp"

namespace engine::ui {

void Canvas::OnCreate() {
    RectTransform* r = GetComponent<RectTransform>();
    if (!r) r = gameObject()->AddComponent<RectTransform>();
    r->Stretch();
    detail::State().canvases.push_back(this);
    EventSystem::Attach(gameObject()->engine());
}

float Canvas::scaleFactor() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A screen or reference without area has no usable ratio; 1 also keeps size() from dividing by
    // zero.
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(w / referenceResolution.x, h / referenceResolution.y);
    const float logW = std::log2(w / referenceResolution.x);
    const float logH = std::log2(h / referenceResolution.y);
    // Blending logarithms treats doubling and halving alike: ratios 2 and 0.5 at a blend of 0.5
    // give logs 1 and -1, so a scale of 1, where a plain average would give 1.25.
    return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}

Vector2 Canvas::size() const {
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace engine::ui

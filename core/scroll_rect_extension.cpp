#include "core/scroll_rect_extension.hpp"

#include <algorithm>

float ScrollRectExtension::ScrollToBeTop(engine::ui::ScrollRect* scrollView, engine::SceneObject* item) {
    return ScrollToCore(scrollView, item, 1.0f);
}

float ScrollRectExtension::ScrollToBeBottom(engine::ui::ScrollRect* scrollView, engine::SceneObject* item) {
    return ScrollToCore(scrollView, item, 0.0f);
}

float ScrollRectExtension::ScrollToCentering(engine::ui::ScrollRect* scrollView, engine::SceneObject* item) {
    return ScrollToCore(scrollView, item, 0.5f);
}

float ScrollRectExtension::ScrollToCore(engine::ui::ScrollRect* scrollView, engine::SceneObject* item, float align) {
    auto* r = item ? item->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!scrollView || !scrollView->content || !scrollView->viewRect() || !r) return 0.0f;
    const float H = scrollView->content->rect().height;
    const float V = scrollView->viewRect()->rect().height;
    if (H <= V) return 0.0f;
    const float y = GetPosY(r);
    // How far the view's lower edge must stand above the content's for the item's aligned point
    // to meet the view's: that share of the scroll range is the vertical position (0 bottom, 1 top).
    const float t = ((H + y) + r->rect().height * align - V * align) / (H - V);
    const float p = std::clamp(t, 0.0f, 1.0f);
    scrollView->SetVerticalNormalizedPosition(p);
    return p;
}

float ScrollRectExtension::GetPosY(const engine::ui::RectTransform* rect) {
    return rect->localPosition().y + rect->rect().y;
}

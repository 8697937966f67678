#pragma once
// Walks the UI trees in drawing order: canvases by sorting order, then depth first.
#include <algorithm>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_state.hpp"

namespace engine::ui::detail {

struct WalkState {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
};

inline Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Active canvases at the root of a UI tree, lowest sorting order first.
inline std::vector<Canvas*> RootCanvases(Engine& engine) {
    std::vector<Canvas*> out;
    auto& list = State().canvases;
    std::erase_if(list, [](const Ref<Canvas>& c) { return !c; });
    (void)engine;
    for (const Ref<Canvas>& ref : list) {
        Canvas* c = ref.Get();
        if (!c->IsActiveAndEnabled()) continue;
        RectTransform* r = c->rectTransform();
        if (r && !r->parentRect()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

// visit(object, state) for every active object of the tree, parents before children; the
// state already includes the object's own group.
template <class F>
void Walk(SceneObject* obj, WalkState state, F& visit) {
    if (!obj->activeSelf() || obj->IsDestroyed()) return;
    if (auto* g = obj->GetComponent<CanvasGroup>(); g && g->IsActiveAndEnabled()) {
        state.alpha *= g->alpha;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    }
    visit(obj, state);
    if (auto* m = obj->GetComponent<RectMask>(); m && m->enabled()) {
        if (auto* rt = obj->GetComponent<RectTransform>()) {
            const Rect r = rt->WorldRect();
            state.clip = state.clipped ? Intersect(state.clip, r) : r;
            state.clipped = true;
        }
    }
    for (Transform* ch : obj->transform()->children()) Walk(ch->gameObject(), state, visit);
}

}  // namespace engine::ui::detail

/*
 * Flattens the object trees under the root canvases into one depth-first array of nodes, with a
 * second array for the components each node uses, and lays out their rectangles. Trees is the way
 * in: it calls Refresh, which rebuilds both arrays only when the structure version or the number
 * of canvases changed, and then sorts the active roots. Layout works on the roots chosen by the
 * last Refresh, so it has to come after it. NodeActive, EnterGroup and EnterMask supply the
 * per-node steps of the header's walk.
 */
#include "engine/ui/ui_tree.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_state.hpp"

namespace engine::ui::detail {
namespace {
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
bool SamePlacement(const RectTransform::Placement& a, const RectTransform::Placement& b) {
    return SameRect(a.local, b.local) && a.scale == b.scale && a.offset == b.offset && a.canvasScale == b.canvasScale &&
           SameRect(a.world, b.world);
}
LayoutInputs InputsOf(const RectTransform& r) {
    const Vector3 s = r.transform()->localScale();
    return {r.anchorMin, r.anchorMax, r.pivot, r.sizeDelta, r.anchoredPosition, {s.x, s.y}};
}
}  // namespace

bool NodeActive(const UiNode& n) { return n.object->activeSelf() && !n.object->IsDestroyed(); }

// The interactable flag counts even on a disabled group, as in RootInteractable, while alpha and
// raycast blocking need the group active and enabled. Alphas multiply: 0.5 inside 0.5 gives 0.25.
void EnterGroup(const UiNode& n, WalkState& s) {
    CanvasGroup* g = n.group;
    if (!g) return;
    if (!g->interactable) s.interactable = false;
    if (g->IsActiveAndEnabled()) {
        s.alpha *= g->alpha;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
}

// The walk calls this after visiting the node, so a mask clips the node's descendants and not the
// node itself. Nested masks narrow the clip to their overlap.
void EnterMask(const UiNode& n, WalkState& s) {
    if (!n.mask || !n.mask->enabled() || !n.rect) return;
    const Rect& r = n.placement.world;
    s.clip = s.clipped ? Intersect(s.clip, r) : r;
    s.clipped = true;
}

uint32_t UiTree::Add(SceneObject* o, int32_t rectParent) {
    const uint32_t index = static_cast<uint32_t>(nodes_.size());
    UiNode n;
    n.object = o;
    n.rectParent = rectParent;
    n.partsBegin = static_cast<uint32_t>(parts_.size());
    for (const auto& comp : o->components()) {
        Component* c = comp.get();
        if (c->IsDestroyed()) continue;
        if (auto* r = dynamic_cast<RectTransform*>(c)) {
            if (!n.rect) n.rect = r;
        } else if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
            if (!n.group) n.group = g;
        } else if (auto* m = dynamic_cast<RectMask*>(c)) {
            if (!n.mask) n.mask = m;
        } else if (dynamic_cast<Image*>(c)) {
            parts_.push_back({UiPart::Kind::Image, c});
        } else if (dynamic_cast<Text*>(c)) {
            parts_.push_back({UiPart::Kind::Text, c});
        } else if (dynamic_cast<Graphic*>(c)) {
            parts_.push_back({UiPart::Kind::Graphic, c});
        } else if (dynamic_cast<GridLayout*>(c)) {
            parts_.push_back({UiPart::Kind::Grid, c});
        } else if (dynamic_cast<Bar*>(c)) {
            parts_.push_back({UiPart::Kind::Bar, c});
        } else if (dynamic_cast<Button*>(c)) {
            parts_.push_back({UiPart::Kind::Button, c});
        }
    }
    // The range is closed before the children are added, which keeps each node's parts in one
    // unbroken run.
    n.partsEnd = static_cast<uint32_t>(parts_.size());
    const bool hasRect = n.rect != nullptr;
    nodes_.push_back(n);
    for (Transform* ch : o->transform()->children())
        Add(ch->gameObject(), hasRect ? static_cast<int32_t>(index) : -1);
    // The node is reached by index because the recursive calls may have reallocated nodes_. A leaf
    // at index 5 gets end 6.
    nodes_[index].end = static_cast<uint32_t>(nodes_.size());
    return index;
}

void UiTree::Rebuild(Engine& engine) {
    version_ = engine.watchedStructureVersion();
    nodes_.clear();
    parts_.clear();
    all_.clear();
    // The references are used without a null test, which relies on Refresh having dropped the dead
    // ones first.
    for (const Ref<Canvas>& ref : State().canvases) {
        Canvas* c = ref.Get();
        RectTransform* r = c->rectTransform();
        // A canvas whose rectangle sits under another rectangle is not a root of its own.
        if (!r || r->parentRect()) continue;
        Root root{c, Add(c->gameObject(), -1), {}};
        for (Transform* t = c->transform()->parent(); t; t = t->parent())
            if (auto* g = t->gameObject()->GetComponent<CanvasGroup>()) root.groupsAbove.push_back(g);
        all_.push_back(std::move(root));
    }
}

void UiTree::Refresh(Engine& engine) {
    auto& list = State().canvases;
    std::erase_if(list, [](const Ref<Canvas>& c) { return !c; });
    if (engine.watchedStructureVersion() != version_ || list.size() != canvasCount_) {
        canvasCount_ = list.size();
        Rebuild(engine);
    }
    activeRoots_.clear();
    for (size_t i = 0; i < all_.size(); ++i)
        if (all_[i].canvas->IsActiveAndEnabled()) activeRoots_.push_back(i);
    // Lowest sorting order first, creation order among equals (insertion sort: few, allocation-free).
    for (size_t i = 1; i < activeRoots_.size(); ++i) {
        const size_t v = activeRoots_[i];
        size_t j = i;
        for (; j > 0 && all_[activeRoots_[j - 1]].canvas->sortingOrder > all_[v].canvas->sortingOrder; --j)
            activeRoots_[j] = activeRoots_[j - 1];
        activeRoots_[j] = v;
    }
    active_.clear();
    activeNodes_.clear();
    for (size_t i : activeRoots_) {
        active_.push_back(all_[i].canvas);
        activeNodes_.push_back(all_[i].node);
    }
}

// The index is a position in roots(), not in all_; activeRoots_ translates between the two.
bool UiTree::RootInteractable(size_t activeIndex) const {
    for (CanvasGroup* g : all_[activeRoots_[activeIndex]].groupsAbove)
        if (!g->interactable) return false;
    return true;
}

void UiTree::LayoutFrom(uint32_t i, bool& changed) {
    UiNode& n = nodes_[i];
    // Skipped subtrees keep their old placement. Once active again, they are placed anew if their
    // inputs or the parent's generation differ by then.
    if (!NodeActive(n)) return;
    if (n.rect) {
        const UiNode* p = n.rectParent >= 0 ? &nodes_[static_cast<size_t>(n.rectParent)] : nullptr;
        const LayoutInputs in = InputsOf(*n.rect);
        // A root follows the canvas and the screen size: placed every pass.
        if (!p || !n.placed || !(in == n.inputs) || p->generation != n.parentGeneration) {
            const RectTransform::Placement pl = n.rect->PlaceIn(p ? &p->placement : nullptr);
            n.inputs = in;
            n.parentGeneration = p ? p->generation : 0;
            if (!n.placed || !SamePlacement(pl, n.placement)) {
                n.placement = pl;
                // The generation grows only when the result differs, so children are recomputed
                // only for a real change. A child that stored parent generation 1 is placed again
                // once the parent reaches 2.
                ++n.generation;
                changed = true;
            }
            n.placed = true;
        }
    }
    // The first child sits at i + 1, and each child's end is the index of its next sibling, so the
    // loop steps over whole subtrees.
    for (uint32_t c = i + 1; c < nodes_[i].end; c = nodes_[c].end) LayoutFrom(c, changed);
}

bool UiTree::Layout() {
    bool changed = false;
    for (uint32_t node : activeNodes_) LayoutFrom(node, changed);
    return changed;
}

UiTree& Trees(Engine& engine) {
    UiTree& t = State().tree;
    t.Refresh(engine);
    return t;
}

}  // namespace engine::ui::detail

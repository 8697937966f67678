#pragma once
// The UI trees in drawing order: canvases by sorting order, then depth first. Each element's
// components are looked up once and kept until the structure of the UI's trees changes (a
// component added or removed, an object gone or moved at, above or below a UI element); the
// layout is computed once per pass from the top down, and again only for elements whose inputs
// changed.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
class Engine;
class SceneObject;
class Component;
}  // namespace engine

namespace engine::ui {
class Canvas;
class CanvasGroup;
class RectMask;
}  // namespace engine::ui

namespace engine::ui::detail {

struct WalkState {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;  // no group above switches interaction off
    bool clipped = false;
    Rect clip;
};

inline Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A component of an element that the UI pass uses, by kind.
struct UiPart {
    enum class Kind : uint8_t { Image, Text, Graphic, Grid, Bar, Button };
    Kind kind;
    Component* component;
};

// The placement's inputs, to see whether an element must be laid out again.
struct LayoutInputs {
    Vector2 anchorMin{0}, anchorMax{0}, pivot{0}, sizeDelta{0}, anchoredPosition{0}, scale{0};
    bool operator==(const LayoutInputs&) const = default;
};

struct UiNode {
    SceneObject* object = nullptr;
    RectTransform* rect = nullptr;  // none: the children are laid out as roots
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    uint32_t partsBegin = 0, partsEnd = 0;
    uint32_t end = 0;           // one past the last node of the subtree
    int32_t rectParent = -1;    // the parent's node when it has a rectangle
    // Layout
    RectTransform::Placement placement;
    LayoutInputs inputs;
    uint32_t generation = 0;        // changes whenever the placement changes
    uint32_t parentGeneration = 0;  // the parent's, when this one was placed
    bool placed = false;
};

class UiTree {
public:
    // Looks the trees up again when the UI's structure changed, and orders the active root
    // canvases. Cheap when nothing changed.
    void Refresh(Engine& engine);
    // Lays out the active elements of the active roots; true when any placement changed.
    bool Layout();
    // The active root canvases, lowest sorting order first, and each one's node.
    const std::vector<Canvas*>& roots() const { return active_; }
    const std::vector<uint32_t>& rootNodes() const { return activeNodes_; }
    const std::vector<UiNode>& nodes() const { return nodes_; }
    const UiPart* parts(const UiNode& n) const { return parts_.data() + n.partsBegin; }
    // Whether the groups above a root canvas (outside its tree) allow interaction.
    bool RootInteractable(size_t activeIndex) const;

    // visit(node, state) for every active node of a tree, parents before children; the state
    // already includes the node's own group.
    template <class F>
    void Walk(uint32_t node, F& visit) const {
        WalkState s;
        s.interactable = true;
        WalkFrom(node, s, visit);
    }
    template <class F>
    void Walk(uint32_t node, WalkState s, F& visit) const {
        WalkFrom(node, s, visit);
    }

private:
    struct Root {
        Canvas* canvas;
        uint32_t node;
        std::vector<CanvasGroup*> groupsAbove;
    };
    template <class F>
    void WalkFrom(uint32_t i, WalkState s, F& visit) const;
    void Rebuild(Engine& engine);
    uint32_t Add(SceneObject* o, int32_t rectParent);
    void LayoutFrom(uint32_t i, bool& changed);

    uint64_t version_ = 0;
    size_t canvasCount_ = 0;
    std::vector<UiNode> nodes_;
    std::vector<UiPart> parts_;
    std::vector<Root> all_;
    std::vector<Canvas*> active_;
    std::vector<uint32_t> activeNodes_;
    std::vector<size_t> activeRoots_;
};

// Per-node walk: inline so each visitor compiles into its own loop.
bool NodeActive(const UiNode& n);
void EnterGroup(const UiNode& n, WalkState& s);
void EnterMask(const UiNode& n, WalkState& s);

template <class F>
void UiTree::WalkFrom(uint32_t i, WalkState s, F& visit) const {
    const UiNode& n = nodes_[i];
    if (!NodeActive(n)) return;
    EnterGroup(n, s);
    visit(n, s);
    EnterMask(n, s);
    for (uint32_t c = i + 1; c < n.end; c = nodes_[c].end) WalkFrom(c, s, visit);
}

// The live engine's trees, brought up to date (Refresh) but not laid out.
UiTree& Trees(Engine& engine);

}  // namespace engine::ui::detail

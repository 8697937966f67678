#pragma once
// A mesh drawn at its object's transform: one of a few built-in primitives in a colour material.
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/geometry.hpp"
#include "engine/render/material.hpp"

namespace engine {

// The built-in meshes. Every one fits the unit box (-0.5..0.5 on each axis) except Plane
// (10 x 10 units in X and Z, like a floor) and Capsule (1 wide, 2 high).
enum class MeshKind : int {
    Box = 0,
    Sphere,
    Cylinder,  // axis along Y, radius 0.5, height 1
    Cone,      // apex up (+Y), base radius 0.5 at y = -0.5
    Pyramid,   // square base at y = -0.5, apex at y = +0.5
    Quad,      // in the XY plane, facing -Z (toward a camera looking along +Z)
    Plane,     // in the XZ plane, facing +Y, 10 x 10
    Capsule,   // axis along Y, radius 0.5, height 2
    Count
};

class MeshRenderer : public Component {
public:
    MeshRenderer();
    explicit MeshRenderer(MeshKind kind, std::shared_ptr<Material> material = nullptr);
    ~MeshRenderer() override;

    MeshKind mesh = MeshKind::Box;

    // The material as it is shared (null draws in white).
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        material_ = std::move(m);
        ownsMaterial_ = false;
    }
    // This renderer's own material: the first call copies a shared one, so a change here
    // affects no other renderer.
    Material* material();
    // Replaces the material; the renderer now uses m as it is (shared with whoever holds it).
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

    // The mesh's box in its own space.
    Bounds localBounds() const;
    // The world-space box around the transformed mesh.
    Bounds bounds() const;
    // Drawn: enabled, on an active object, not destroyed.
    bool IsVisible() const;

    // Every renderer alive (any engine); the renderer filters by engine and visibility.
    static const std::vector<MeshRenderer*>& All();
    // The renderers that are enabled on active objects (any engine), which holds every visible
    // one: a scene's drawn parts among the many kept inactive in pools. Some may be destroyed
    // already this frame, so visibility is still asked.
    static const std::vector<MeshRenderer*>& Shown();

    void OnActivate() final;
    void OnDeactivate() final;

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    size_t registryIndex_ = 0;
    static constexpr size_t NOT_SHOWN = ~size_t{0};
    size_t shownIndex_ = NOT_SHOWN;
};

Bounds MeshLocalBounds(MeshKind kind);

}  // namespace engine

/*
 * Tracks renderers in two process-wide lists, one of those alive and one of those switched on, and
 * works out their materials and bounds. Each renderer stores its index in both lists, so leaving
 * one takes constant time but reorders it. An entry that moves must have its stored index updated
 * with it.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/core/scene_object.hpp"

namespace engine {
namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> all;
    return all;
}
std::vector<MeshRenderer*>& ShownList() {
    static std::vector<MeshRenderer*> shown;
    return shown;
}
}  // namespace

MeshRenderer::MeshRenderer() {
    SkipFrameHooks();
    registryIndex_ = Registry().size();
    Registry().push_back(this);
}

MeshRenderer::MeshRenderer(MeshKind kind, std::shared_ptr<Material> m) : MeshRenderer() {
    mesh = kind;
    material_ = std::move(m);
}

MeshRenderer::~MeshRenderer() {
    // Leaves the shown list before the memory goes, so no dangling pointer stays there; does
    // nothing if already deactivated.
    OnDeactivate();
    auto& r = Registry();
    MeshRenderer* last = r.back();
    r[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    r.pop_back();
}

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Registry(); }
const std::vector<MeshRenderer*>& MeshRenderer::Shown() { return ShownList(); }

void MeshRenderer::OnActivate() {
    if (shownIndex_ != NOT_SHOWN) return;
    shownIndex_ = ShownList().size();
    ShownList().push_back(this);
}

void MeshRenderer::OnDeactivate() {
    if (shownIndex_ == NOT_SHOWN) return;
    auto& s = ShownList();
    MeshRenderer* last = s.back();
    s[shownIndex_] = last;
    last->shownIndex_ = shownIndex_;
    s.pop_back();
    // Reset last, because when this renderer is itself the final entry, the write through last
    // above lands in this same field.
    shownIndex_ = NOT_SHOWN;
}

// A null material becomes a new default one. SetSharedMaterial clears the ownership flag, so the
// next call here copies again.
Material* MeshRenderer::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return material_.get();
}

Bounds MeshLocalBounds(MeshKind kind) {
    switch (kind) {
        case MeshKind::Quad: return {{0, 0, 0}, {0.5f, 0.5f, 0}};
        case MeshKind::Plane: return {{0, 0, 0}, {5, 0, 5}};
        case MeshKind::Capsule: return {{0, 0, 0}, {0.5f, 1, 0.5f}};
        default: return {{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    }
}

Bounds MeshRenderer::localBounds() const { return MeshLocalBounds(mesh); }

Bounds MeshRenderer::bounds() const {
    const Bounds local = localBounds();
    const Transform* t = transform();
    if (!t) return local;
    const Matrix4 m = t->localToWorldMatrix();
    // Starts as a point at the transformed centre, which lies within the box of the corners and so
    // does not enlarge it.
    Bounds out{Vector3(m * Vector4(local.center, 1)), {0, 0, 0}};
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the sign on x, y and z: i = 5 gives +x, -y, +z.
        const Vector3 corner = local.center + local.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        out.Encapsulate(Vector3(m * Vector4(corner, 1)));
    }
    return out;
}

bool MeshRenderer::IsVisible() const { return IsActiveAndEnabled(); }

}  // namespace engine

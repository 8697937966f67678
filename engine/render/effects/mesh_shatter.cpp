/*
 * Cuts an object's visible meshes into box pieces and throws them as fragments. Crack fills
 * pieces_ in the root object's local space; Launch turns them into world-space fragments, hides
 * the object and hands them to the FragmentPool, which moves them and runs the callbacks. The
 * static operations reach both through Ensure, and for a null or destroyed object they return
 * without queuing the callback.
 */
#include "engine/render/effects/mesh_shatter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/render/effects/fragment_pool.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace engine {
namespace {
uint32_t NextSeed() {
    static uint32_t counter = 0;
    return 0x2545F491u * ++counter + 0x85EBCA6Bu;
}
// A divisor component within 1e-6 of zero leaves its component undivided, so a flattened root
// gives finite sizes: 2 over 0 stays 2.
Vector3 SafeDiv(const Vector3& a, const Vector3& b) {
    auto d = [](float x, float y) { return std::fabs(y) > 1e-6f ? x / y : x; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

MeshShatter::MeshShatter() : rng_(NextSeed()) {}
MeshShatter::MeshShatter(SeedOnFirstUse) : seeded_(false) {}

MeshShatter* MeshShatter::Ensure(SceneObject* object) {
    if (!object || object->IsDestroyed()) return nullptr;
    if (auto* s = object->GetComponent<MeshShatter>()) {
        if (!s->seeded_) {
            s->rng_ = EffectRandom(NextSeed());
            s->seeded_ = true;
        }
        return s;
    }
    return object->AddComponent<MeshShatter>();
}

void MeshShatter::Prepare(SceneObject* object) {
    if (!object || object->IsDestroyed()) return;
    MeshShatter* s = object->GetComponent<MeshShatter>();
    if (!s) s = object->AddComponent<MeshShatter>(SeedOnFirstUse{});
    object->GetComponentsInChildren(s->renderers_, true);
    const size_t meshes = s->renderers_.size();
    s->renderers_.clear();
    const int n = std::max(1, s->settings.piecesPerAxis);
    // Matches the most Crack can produce: maxPieces, or one piece per mesh if there are more
    // meshes than that. Three meshes at 4 slices with maxPieces 60 would make 192, so room is
    // taken for 60.
    const size_t pieces = std::max(meshes, std::min(meshes * static_cast<size_t>(n * n * n),
                                                    static_cast<size_t>(std::max(1, s->settings.maxPieces))));
    s->pieces_.reserve(pieces);
    s->fragments_.reserve(pieces);
    s->materials_.reserve(meshes);
    while (s->materials_.size() < meshes) s->materials_.push_back(std::make_shared<Material>());
}

void MeshShatter::PreCrack(SceneObject* object, ShatterCallback callback) {
    MeshShatter* s = Ensure(object);
    if (!s) return;
    s->Crack();
    FragmentPool::Instance().Notify(object, std::move(callback), 0, ShatterState::Cracked);
}

bool MeshShatter::IsCracked(const SceneObject* object) {
    const MeshShatter* s = object ? object->GetComponent<MeshShatter>() : nullptr;
    return s && s->cracked_;
}

void MeshShatter::ExplodeCracked(SceneObject* object, ShatterCallback callback) {
    MeshShatter* s = Ensure(object);
    if (!s) return;
    if (!s->cracked_) s->Crack();
    s->Launch(std::move(callback));
}

void MeshShatter::Explode(SceneObject* object, ShatterCallback callback) {
    MeshShatter* s = Ensure(object);
    if (!s) return;
    s->Crack();
    s->Launch(std::move(callback));
}

void MeshShatter::Crack() {
    pieces_.clear();
    // Set even when nothing is cut: launching an inactive object then sends no fragments, and
    // Started and Finished both come in the pool's next step, as the duration is 0.
    cracked_ = true;
    SceneObject* root = gameObject();
    if (!root->activeInHierarchy()) return;  // nothing of it is visible
    std::vector<MeshRenderer*>& renderers = renderers_;
    root->GetComponentsInChildren(renderers);
    std::erase_if(renderers, [](const MeshRenderer* r) { return !r->IsVisible(); });
    if (renderers.empty()) return;

    // Fewer slices per mesh when there are many meshes, so an object stays near maxPieces.
    int n = std::max(1, settings.piecesPerAxis);
    // Ten meshes at 4 slices with a budget of 200 go from 640 pieces to 270 to 80, so n ends at 2.
    // It stops at 1, so more meshes than the budget still give one piece each.
    const int budget = std::max(1, settings.maxPieces);
    while (n > 1 && static_cast<int>(renderers.size()) * n * n * n > budget) --n;

    const Transform* rt = root->transform();
    const Quaternion rootInv = glm::inverse(rt->rotation());
    const Vector3 rootScale = rt->lossyScale();
    for (size_t k = 0; k < renderers.size(); ++k) {
        const MeshRenderer* r = renderers[k];
        const Transform* t = r->transform();
        const Bounds b = r->localBounds();
        const Vector3 cell = b.size() / static_cast<float>(n);
        // One material per mesh, copied now so that later changes to the mesh's colour leave
        // its fragments alone. A material of an earlier crack that no fragment holds any more
        // is reused.
        if (k == materials_.size()) materials_.emplace_back();
        // pieces_ was emptied above, so a count of 1 means that only this list holds the material.
        // Overwriting a shared one would recolour fragments still in flight.
        std::shared_ptr<Material>& material = materials_[k];
        const Material* source = r->sharedMaterial().get();
        if (material && material.use_count() == 1)
            *material = source ? *source : Material();
        else
            material = source ? std::make_shared<Material>(*source) : std::make_shared<Material>();
        const Quaternion rot = rootInv * t->rotation();
        // Sizes are stored relative to the root's scale, which Launch multiplies back in: a cell
        // of 1 on a mesh of scale 3 under a root of scale 2 is kept as 1.5 and flies as 3.
        const Vector3 size = SafeDiv(cell * t->lossyScale(), rootScale);
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                for (int z = 0; z < n; ++z) {
                    const Vector3 local = b.min() + cell * Vector3(x + 0.5f, y + 0.5f, z + 0.5f);
                    ShatterPiece p;
                    // Kept in the root's space, so that the pieces of a pre-crack follow the
                    // object if it moves before it explodes.
                    p.localPosition = rt->InverseTransformPoint(t->TransformPoint(local));
                    p.localRotation = rot;
                    p.localSize = size;
                    p.material = material;
                    pieces_.push_back(std::move(p));
                }
    }
}

void MeshShatter::Launch(ShatterCallback callback) {
    SceneObject* root = gameObject();
    const Transform* rt = root->transform();
    const Quaternion rootRot = rt->rotation();
    const Vector3 rootScale = rt->lossyScale();

    Vector3 centre(0);
    for (const ShatterPiece& p : pieces_) centre += p.localPosition;
    if (!pieces_.empty()) centre /= static_cast<float>(pieces_.size());
    const Vector3 worldCentre = rt->TransformPoint(centre);

    std::vector<Fragment>& fragments = fragments_;
    fragments.clear();
    for (const ShatterPiece& p : pieces_) {
        Fragment f;
        f.position = rt->TransformPoint(p.localPosition);
        f.rotation = rootRot * p.localRotation;
        f.size = p.localSize * rootScale;
        Vector3 out = f.position - worldCentre;
        // A piece at the centre, such as the only piece of a single mesh, has no outward direction
        // to normalize, so it takes a random one.
        out = glm::length(out) > 1e-4f ? glm::normalize(out) : rng_.OnUnitSphere();
        // The jitter is 0.35 long against a unit vector, so it turns the direction by at most
        // about 20 degrees and the sum cannot shrink to zero.
        out = glm::normalize(out + rng_.OnUnitSphere() * 0.35f + Vector3(1e-4f, 0, 0));
        f.velocity = out * rng_.Range(settings.speedMin, settings.speedMax) + Vector3(0, settings.upSpeed, 0);
        f.spinAxis = rng_.OnUnitSphere();
        f.spinSpeed = rng_.Range(-settings.spin, settings.spin);
        f.lifetime = rng_.Range(settings.lifetimeMin, settings.lifetimeMax);
        f.shrinkFraction = settings.shrinkFraction;
        f.gravity = settings.gravity;
        f.material = p.material;
        fragments.push_back(std::move(f));
    }
    pieces_.clear();
    cracked_ = false;

    // Comes after Crack, which finds no pieces on an inactive object. The fragments' boxes sit
    // under the pool's object, so hiding the root leaves them visible.
    root->SetActive(false);  // hidden while its fragments fly
    FragmentPool::Instance().Launch(root, fragments, std::move(callback));
    fragments.clear();  // the pool holds the fragments now; their materials are not kept here
}

}  // namespace engine

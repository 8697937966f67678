/*
 * Picks the child camera with the best view of the group's target and moves the group's own
 * transform to that child's shot. UpdateState gathers the children, updates and scores each, and
 * stores the winner in current_, which Shot then follows to the camera shown. The child, state and
 * score lists run in parallel: one index means the same camera in all three.
 */
#include "engine/render/vcam/clear_shot_camera.hpp"

#include <cmath>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace engine {
namespace {
// Whether the segment a..b (without its last 1%, which reaches into the target) crosses the box.
bool SegmentHitsBox(const Vector3& a, const Vector3& b, const Bounds& box) {
    const Vector3 d = b - a;
    // t0..t1 is the stretch of the segment inside the box on the axes tested so far; once it is
    // empty the segment misses. Going from x = 0 to 10 past a box from 4 to 6 narrows it to
    // 0.4..0.6.
    float t0 = 0, t1 = 0.99f;
    const Vector3 lo = box.min(), hi = box.max();
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this pair of faces would divide by nearly zero; it either lies
        // outside them or leaves the stretch unchanged.
        if (std::fabs(d[i]) < 1e-7f) {
            if (a[i] < lo[i] || a[i] > hi[i]) return false;
            continue;
        }
        float n = (lo[i] - a[i]) / d[i], f = (hi[i] - a[i]) / d[i];
        if (n > f) std::swap(n, f);
        t0 = std::fmax(t0, n);
        t1 = std::fmin(t1, f);
        if (t0 > t1) return false;
    }
    return true;
}
}  // namespace

bool ClearShotCamera::MeshObstruction(const Vector3& from, const Vector3& to, const SceneObject* target) {
    if (!Engine::Exists()) return false;
    const Engine* e = &Engine::Get();
    for (const MeshRenderer* r : MeshRenderer::All()) {
        const SceneObject* o = r->gameObject();
        if (!o || &o->engine() != e || !r->IsVisible()) continue;
        if (target && o->transform()->IsChildOf(target->transform())) continue;
        if (SegmentHitsBox(from, to, r->bounds())) return true;
    }
    return false;
}

void ClearShotCamera::CollectChildren() {
    children_.clear();
    for (Transform* ch : transform()->children()) {
        SceneObject* o = ch->gameObject();
        if (!o->activeInHierarchy() || o->IsDestroyed()) continue;
        for (const auto& c : o->components()) {
            if (c->IsDestroyed()) continue;
            auto* v = dynamic_cast<VirtualCamera*>(c.get());
            if (v && v->IsActiveAndEnabled()) children_.push_back(v);
        }
    }
}

VirtualCamera* ClearShotCamera::Shot() {
    VirtualCamera* c = current_.Get();
    // The chosen child may have been disabled or moved since the last UpdateState, so it is
    // checked again. The call recurses through nested groups.
    if (c && c->IsActiveAndEnabled() && c->Group() == this) return c->Shot();
    return this;
}

CameraState ClearShotCamera::UpdateState() {
    // The lists are members so that evaluating the group each frame allocates nothing.
    CollectChildren();
    const std::vector<VirtualCamera*>& children = children_;
    if (children.empty()) {
        // Without children the group acts as a plain virtual camera, and Shot returns the group
        // itself.
        current_.Reset();
        return VirtualCamera::UpdateState();
    }

    Transform* look = EffectiveLookAt();
    Transform* follow = EffectiveFollow();
    Transform* targetT = look ? look : follow;
    const Vector3 targetPoint = targetT ? targetT->position() + (look ? lookAtOffset : Vector3(0)) : Vector3(0);

    std::vector<CameraState>& states = states_;
    std::vector<Score>& scores = scores_;
    states.clear();
    scores.clear();
    for (VirtualCamera* child : children) {
        CameraState s = child->UpdateState();
        Score sc{false, 0};
        if (targetT) {
            const Vector3 toTarget = targetPoint - s.position;
            const float len = glm::length(toTarget);
            if (len > 1e-5f) {
                const Vector3 fwd = s.rotation * Vector3(0, 0, 1);
                const float cosA = glm::dot(fwd, toTarget / len);
                // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
                // A camera standing on the target skips this and keeps angle 0.
                sc.angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosA))) * math::RAD2DEG;
            }
            if (obstructionTest) sc.obstructed = obstructionTest(s.position, targetPoint, targetT->gameObject());
        }
        states.push_back(s);
        scores.push_back(sc);
    }

    // An index equal to the size means that the current child is not in the list.
    size_t currentIndex = children.size();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i] == current_.Get()) currentIndex = i;

    size_t best = currentIndex < children.size() ? currentIndex : 0;
    if (targetT) {
        for (size_t i = 0; i < children.size(); ++i) {
            if (i == best) continue;
            const Score& a = scores[i];
            const Score& b = scores[best];
            // The child shown now is only replaced by a clearly better one.
            const float margin = best == currentIndex ? switchMargin : 0.0f;
            const bool better = a.obstructed != b.obstructed ? !a.obstructed : a.angle + margin < b.angle;
            if (better) best = i;
        }
    }
    current_ = children[best];

    // A child that is itself a group has already made its own choice in its UpdateState.
    const CameraState s = states[best];
    transform()->SetPosition(s.position);
    transform()->SetRotation(s.rotation);
    return s;
}

}  // namespace engine

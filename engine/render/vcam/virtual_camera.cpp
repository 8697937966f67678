/*
 * Keeps the list of active virtual cameras and works out the shot each one asks for. Activation
 * stamps a camera and appends it to a registry shared by all engines; deactivation, removal and
 * destruction take it out, so no pointer outlives its camera. UpdateState places the camera by its
 * follow target, then aims it at its look-at target.
 */
#include "engine/render/vcam/virtual_camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/core/screen.hpp"
#include "engine/render/vcam/clear_shot_camera.hpp"

namespace engine {
namespace {
std::vector<VirtualCamera*>& Registry() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}
uint64_t& StampCounter() {
    static uint64_t counter = 0;
    return counter;
}
Transform* TransformOf(const Ref<SceneObject>& ref) {
    SceneObject* o = ref.Get();
    return o ? o->transform() : nullptr;
}
}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::ActiveCameras() { return Registry(); }

VirtualCamera::~VirtualCamera() { Unregister(); }

void VirtualCamera::OnActivate() {
    // Removing first keeps a repeated activation from listing the camera twice, and moves it to
    // the end to match its new stamp.
    Unregister();
    stamp_ = ++StampCounter();
    Registry().push_back(this);
    registered_ = true;
}

void VirtualCamera::OnDeactivate() { Unregister(); }
void VirtualCamera::OnRemove() { Unregister(); }

void VirtualCamera::Unregister() {
    if (!registered_) return;
    std::erase(Registry(), this);
    registered_ = false;
}

void VirtualCamera::SetFollow(Transform* target) { follow_ = target ? target->gameObject() : nullptr; }
void VirtualCamera::SetLookAt(Transform* target) { lookAt_ = target ? target->gameObject() : nullptr; }
Transform* VirtualCamera::Follow() const { return TransformOf(follow_); }
Transform* VirtualCamera::LookAt() const { return TransformOf(lookAt_); }

Transform* VirtualCamera::EffectiveFollow() const {
    if (Transform* t = Follow()) return t;
    // The group may in turn ask its own group, so the nearest target up the nesting is used.
    if (ClearShotCamera* g = Group()) return g->EffectiveFollow();
    return nullptr;
}

Transform* VirtualCamera::EffectiveLookAt() const {
    if (Transform* t = LookAt()) return t;
    if (ClearShotCamera* g = Group()) return g->EffectiveLookAt();
    return nullptr;
}

ClearShotCamera* VirtualCamera::Group() const {
    // The search starts at the parent, so a group is not found as its own group.
    Transform* parent = transform() ? transform()->parent() : nullptr;
    return parent ? parent->gameObject()->GetComponentInParent<ClearShotCamera>() : nullptr;
}

float VirtualCamera::FittedFieldOfView() const {
    const int w = Screen::width(), h = Screen::height();
    if (!(fitAspect > 0) || w <= 0 || h <= 0) return fieldOfView;
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    if (aspect <= fitAspect) return fieldOfView;
    // Keeps the horizontal view of a fitAspect screen. With fieldOfView 90, fitAspect 1 and a 2:1
    // screen, the half-angle tangent drops from 1 to 0.5, giving about 53.1 degrees.
    const float half = std::atan(std::tan(glm::radians(fieldOfView) * 0.5f) * fitAspect / aspect);
    return std::max(glm::degrees(2.0f * half), minFieldOfView);
}

CameraState VirtualCamera::UpdateState() {
    Transform* self = transform();
    CameraState s;
    s.position = self->position();
    s.rotation = self->rotation();
    s.fieldOfView = FittedFieldOfView();

    Transform* follow = EffectiveFollow();
    if (follow) {
        const Vector3 target = follow->position() * trackWeight;
        if (body == Body::Offset) {
            s.position = target + followOffset;
        } else {
            const Quaternion around = math::Euler(orbitPitch, orbitYaw, 0);
            // Steps back from the target along the view direction: with pitch and yaw 0 and
            // distance 10, the camera stands at the target's z minus 10.
            s.position = target - (around * Vector3(0, 0, 1)) * orbitDistance;
            s.rotation = around;  // faces the target unless a look-at target says otherwise
        }
    }
    if (Transform* look = EffectiveLookAt()) {
        // Uses the position set by the follow step, so following has to come first.
        const Vector3 dir = look->position() * trackWeight + lookAtOffset - s.position;
        // Too short a direction has no heading, so the earlier rotation stays.
        if (glm::length(dir) > 1e-5f) s.rotation = math::LookRotation(dir);
    }
    self->SetPosition(s.position);
    self->SetRotation(s.rotation);
    return s;
}

}  // namespace engine

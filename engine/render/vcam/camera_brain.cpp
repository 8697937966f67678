/*
 * Drives the real camera from the virtual cameras once per late phase. UpdateBrain chooses the
 * live camera, asks it for its state, notices a change of shot, and applies either that state or a
 * blend towards it.
 */
#include "engine/render/vcam/camera_brain.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/vcam/clear_shot_camera.hpp"
#include "engine/render/vcam/virtual_camera.hpp"

namespace engine {

void CameraBrain::OnActivate() {
    Engine* e = &gameObject()->engine();
    late_ = e->onLatePhase.Subscribe([this, e] { UpdateBrain(e->time.unscaledDeltaTime); });
}

void CameraBrain::OnDeactivate() { late_.Reset(); }

VirtualCamera* CameraBrain::ChooseLive() const {
    const Engine* mine = &gameObject()->engine();
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : VirtualCamera::ActiveCameras()) {
        if (&v->gameObject()->engine() != mine || !v->IsActiveAndEnabled() || v->Group()) continue;
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->ActivationStamp() > best->ActivationStamp()))
            best = v;
    }
    return best;
}

CameraState CameraBrain::ReadCamera() const {
    // Starting from state_ keeps the last applied field of view when the object has no Camera to
    // read it from.
    CameraState s = state_;
    s.position = transform()->position();
    s.rotation = transform()->rotation();
    if (const Camera* cam = GetComponent<Camera>()) s.fieldOfView = cam->fieldOfView;
    return s;
}

void CameraBrain::Apply(const CameraState& s) {
    state_ = s;
    transform()->SetPosition(s.position);
    transform()->SetRotation(s.rotation);
    if (Camera* cam = GetComponent<Camera>()) cam->fieldOfView = s.fieldOfView;
}

void CameraBrain::UpdateBrain(float realDelta) {
    VirtualCamera* live = ChooseLive();
    live_ = live;
    // shot_ and hasShot_ are kept, so after a gap a different shot still blends in instead of
    // cutting.
    if (!live) return;

    // UpdateState must come before Shot, because a group chooses its child there.
    const CameraState target = live->UpdateState();
    VirtualCamera* shot = live->Shot();
    if (!hasShot_) {
        hasShot_ = true;
        blending_ = false;
    } else if (shot != shot_.Get()) {
        // Blend from wherever the real camera is now, also when a blend is already running.
        blendFrom_ = ReadCamera();
        blendElapsed_ = 0;
        blending_ = blendTime > 0;
        realDelta = 0;  // the blend starts at this frame's camera position
    }
    shot_ = shot;

    if (!blending_) {
        Apply(target);
        return;
    }
    blendElapsed_ += realDelta;
    // With blendTime 0.5 and 0.125 seconds elapsed, t is 0.25 and the eased weight 0.15625. The
    // target is read afresh each frame, so a moving shot is still met exactly at the end.
    const float t = blendElapsed_ / blendTime;
    if (t >= 1.0f) {
        blending_ = false;
        Apply(target);
    } else {
        Apply(CameraState::Blend(blendFrom_, target, EaseInOut(t)));
    }
}

}  // namespace engine

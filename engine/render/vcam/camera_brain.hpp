#pragma once
// The camera brain sits on the real camera. After every component's late tick (the engine's late
// phase) it picks the live virtual camera, the active, enabled one of highest priority (a tie
// goes to the one that became active last; cameras inside a clear-shot group do not compete on
// their own), and moves the real camera to its shot. When the shown shot changes (another live
// camera, or a group switching child) the camera blends there over blendTime seconds of real
// time with an ease in and out, so blends run while the game is paused. The first shot is a cut.
// The lens (field of view) goes to the Camera on the same object, if there is one. With no
// virtual camera the real camera stays where it is.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/vcam/camera_state.hpp"

namespace engine {

class VirtualCamera;

class CameraBrain : public Component {
public:
    float blendTime = 0.5f;

    // The live virtual camera, and the camera whose shot is shown (a group's chosen child).
    VirtualCamera* LiveCamera() const { return live_.Get(); }
    VirtualCamera* LiveShot() const { return shot_.Get(); }
    bool IsBlending() const { return blending_; }
    // The state last given to the real camera.
    const CameraState& State() const { return state_; }

    // One brain step of realDelta seconds; the late phase calls it every frame.
    void UpdateBrain(float realDelta);

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    VirtualCamera* ChooseLive() const;
    CameraState ReadCamera() const;
    void Apply(const CameraState& s);

    Connection late_;
    Ref<VirtualCamera> live_;
    Ref<VirtualCamera> shot_;
    bool hasShot_ = false;
    bool blending_ = false;
    float blendElapsed_ = 0;
    CameraState blendFrom_;
    CameraState state_;
};

}  // namespace engine

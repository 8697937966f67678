#pragma once
// A virtual camera: a shot that the camera brain moves the real camera to while it is live.
// The live one is the active, enabled camera of highest priority (see CameraBrain).
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/vcam/camera_state.hpp"

namespace engine {

class ClearShotCamera;

class VirtualCamera : public Component {
public:
    // How the camera stands relative to its follow target.
    enum class Body {
        Offset,  // at the target plus followOffset (world axes)
        Orbit,   // on a sphere around the target: orbitYaw, orbitPitch (degrees), orbitDistance
    };

    ~VirtualCamera() override;

    int priority = 10;
    Body body = Body::Offset;
    Vector3 followOffset{0, 0, 0};
    float orbitYaw = 0;
    float orbitPitch = 30;  // positive looks down on the target
    float orbitDistance = 10;
    Vector3 lookAtOffset{0, 0, 0};  // added to the look-at target's position
    // How much of its targets' movement the camera takes, per world axis: the followed point and
    // the look-at point are the target's position scaled by this, component by component, before
    // the offsets are added. 1 tracks the target fully; 0 holds that axis at the offset's value.
    // With the same weights for both targets the camera's rotation does not change as it tracks.
    Vector3 trackWeight{1, 1, 1};
    float fieldOfView = 60;
    // When above 0, fieldOfView is the vertical view in a screen this wide for its height or
    // narrower; a wider screen keeps that screen's horizontal view instead (a narrower vertical
    // one, but never under minFieldOfView), so that a shot framed across a portrait screen fills
    // a landscape one too rather than shrinking to its middle.
    float fitAspect = 0;
    float minFieldOfView = 0;
    // The vertical view for the screen's present shape.
    float FittedFieldOfView() const;

    // Targets: null clears. A camera inside a clear-shot group that has no target of its own
    // uses the group's.
    void SetFollow(Transform* target);
    void SetLookAt(Transform* target);
    Transform* Follow() const;
    Transform* LookAt() const;
    Transform* EffectiveFollow() const;
    Transform* EffectiveLookAt() const;

    // The shot this camera asks for now. Also moves the camera's own transform there, so that a
    // camera without a follow target stays where its transform is and aims as its transform does
    // (unless it has a look-at target).
    virtual CameraState UpdateState();
    // The camera whose shot is shown while this one is live: itself, or a group's chosen child.
    virtual VirtualCamera* Shot() { return this; }
    // The clear-shot group this camera belongs to (a group on a parent object), or null.
    ClearShotCamera* Group() const;
    // Order in which cameras became active; a later one wins a tie on priority.
    uint64_t ActivationStamp() const { return stamp_; }

    // Every active, enabled virtual camera of every engine, in activation order.
    static const std::vector<VirtualCamera*>& ActiveCameras();

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnRemove() override;

private:
    void Unregister();
    Ref<SceneObject> follow_;
    Ref<SceneObject> lookAt_;
    uint64_t stamp_ = 0;
    bool registered_ = false;
};

}  // namespace engine

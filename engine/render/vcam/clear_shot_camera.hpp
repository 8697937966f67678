#pragma once
// A clear-shot group: a virtual camera that shows whichever of its child cameras sees the
// group's target best. Children are the virtual cameras on the group's direct child objects;
// a child without targets of its own uses the group's follow and look-at targets.
//
// "Best", each time the group is evaluated:
//  1. a child whose line of sight to the target is clear beats one that is obstructed
//     (obstructionTest; by default a visible mesh's world box, other than the target's own
//     meshes, crossing the line from the camera to the target obstructs; null: nothing does);
//  2. then the child whose view direction is closest to the target (smallest angle off centre);
//  3. the child shown now keeps the shot unless another is better by more than switchMargin
//     degrees, and remaining ties go to the earlier child, so the shot does not flicker.
// The target is the look-at target (plus lookAtOffset), else the follow target; with neither the
// group keeps its current child (the first one at the start).
#include <functional>
#include <vector>

#include "engine/render/vcam/virtual_camera.hpp"

namespace engine {

class ClearShotCamera : public VirtualCamera {
public:
    // True when something stands between a camera at `from` and the target point `to`;
    // `target` is the target's object (the test should ignore it and its children).
    using ObstructionTest = std::function<bool(const Vector3& from, const Vector3& to, const SceneObject* target)>;
    ObstructionTest obstructionTest = MeshObstruction;
    // The default test: visible meshes of the camera's engine, the target's hierarchy left out.
    static bool MeshObstruction(const Vector3& from, const Vector3& to, const SceneObject* target);
    float switchMargin = 5.0f;

    CameraState UpdateState() override;
    VirtualCamera* Shot() override;
private:
    struct Score {
        bool obstructed;
        float angle;
    };
    // Active, enabled child cameras, in child order, into children_.
    void CollectChildren();

    Ref<VirtualCamera> current_;
    std::vector<VirtualCamera*> children_;
    std::vector<CameraState> states_;
    std::vector<Score> scores_;
};

}  // namespace engine

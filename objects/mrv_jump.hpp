#pragma once
// An animation-state behaviour that pulls a body part onto a target position and rotation during a
// window of its state (the graph's target matching). Set per state in the character items.
#include "engine/anim/animator.hpp"
#include "engine/core/math.hpp"

class MRVJump : public engine::AnimStateBehaviour {
public:
    engine::BodyPart targetBodyPart = engine::BodyPart::Root();
    float start = 0;
    float end = 1;
    engine::Vector3 matchPosition{0};
    engine::Quaternion matchRotation{0, 0, 0, 0};
    engine::Vector3 positionWeight{1, 1, 1};
    float rotationWeight = 0;
    engine::MatchTargetWeightMask weightMask;

    void OnAnimStateEnter(const engine::AnimStateInfo& state) override;
    void OnAnimStateUpdate(const engine::AnimStateInfo& state) override;
};

/*
 * Builds the weight mask on entering the state and requests the match at each update, so weights
 * changed midway wait for the next entry.
 */
#include "objects/mrv_jump.hpp"

void MRVJump::OnAnimStateEnter(const engine::AnimStateInfo& /*state*/) {
    weightMask = engine::MatchTargetWeightMask(positionWeight, rotationWeight);
}

void MRVJump::OnAnimStateUpdate(const engine::AnimStateInfo& /*state*/) {
    if (engine::Animator* a = animator())
        a->MatchTarget(matchPosition, matchRotation, targetBodyPart, weightMask, start, end);
}

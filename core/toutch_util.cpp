/*
 * Reduces mouse and touch input to one phase and one position, choosing the source by whether the
 * game runs in the editor. Since (0, 0, 0) is also a real screen corner, GetTouch is what tells
 * whether a touch exists.
 */
#include "core/toutch_util.hpp"

#include "core/mrv_game_manager.hpp"
#include "engine/input/input.hpp"

namespace morvane {

TouchInfo ToutchUtil::GetTouch() {
    if (MRVGameManager::IsEditor()) {
        // The press must be tested before the held button, which is also true in the frame of the
        // press.
        if (engine::Input::GetMouseButtonDown(0)) return TouchInfo::Began;
        if (engine::Input::GetMouseButton(0)) return TouchInfo::Moved;
        if (engine::Input::GetMouseButtonUp(0)) return TouchInfo::Ended;
        return TouchInfo::None;
    }
    if (engine::Input::touchCount() < 1) return TouchInfo::None;
    // The platform's phases share their numbers with TouchInfo's first five values.
    return static_cast<TouchInfo>(static_cast<int>(engine::Input::GetTouch(0).phase));
}

engine::Vector3 ToutchUtil::GetTouchPosition() {
    if (MRVGameManager::IsEditor()) {
        if (GetTouch() != TouchInfo::None) return engine::Input::mousePosition();
        return {0, 0, 0};
    }
    if (engine::Input::touchCount() >= 1) {
        const engine::Vector2 p = engine::Input::GetTouch(0).position;
        TouchPosition.x = p.x;
        TouchPosition.y = p.y;
        return TouchPosition;
    }
    return {0, 0, 0};
}

}  // namespace morvane

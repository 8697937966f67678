#pragma once
// The level theme (a row's "thema"). LevelController::LevelType names it.
#include <cstdint>

namespace morvane {

enum class LevelType : int32_t { SUMMER = 0, WINTER = 1, TREASURE = 2, BONUS = 3, PUZZLE = 4, DESERT = 5 };
constexpr int LEVEL_TYPE_COUNT = 6;

}  // namespace morvane

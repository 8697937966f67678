#pragma once
// The running state of the current game, framework part (memory only).
#include <cstdint>

#include "core/app_types.hpp"

namespace morvane {

class MRVPlayingGameScoreBase {
public:
    explicit MRVPlayingGameScoreBase(AppGameMode mode) : gameMode(mode) {}
    virtual ~MRVPlayingGameScoreBase() = default;

    virtual void Reset(AppGameMode mode);
    void AddCombo() { ++combo; }

    AppGameMode gameMode;
    int32_t level = 1;
    int64_t score = 0;
    int32_t star = 0;
    float lapTime = 0.0f;
    int32_t combo = 0;
};

}  // namespace morvane

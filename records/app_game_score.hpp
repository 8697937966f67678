#pragma once
// The in-play score of the current game: the framework state plus the in-level scores and the
// level's theme.
#include <cstdint>

#include "level/level_type.hpp"
#include "records/mrv_playing_game_score_base.hpp"

namespace morvane {

class AppGameScore : public MRVPlayingGameScoreBase {
public:
    explicit AppGameScore(AppGameMode mode) : MRVPlayingGameScoreBase(mode) {}

    // A challenge game starts at the global record's nextChallengeLevel; levelType is kept.
    void Reset(AppGameMode mode) override;

    int32_t inLevelScore = 0;
    int32_t inLevelScoreMax = 0;
    LevelType levelType = LevelType::SUMMER;
};

}  // namespace morvane

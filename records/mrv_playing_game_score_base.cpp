/*
 * Puts the run back to level 1 with all counters at zero.
 */
#include "records/mrv_playing_game_score_base.hpp"

namespace morvane {

void MRVPlayingGameScoreBase::Reset(AppGameMode mode) {
    combo = 0;
    gameMode = mode;
    level = 1;
    score = 0;
    star = 0;
    lapTime = 0.0f;
}

}  // namespace morvane

/*
 * Starts a new game's score, taking a challenge's level from the global record.
 */
#include "records/app_game_score.hpp"

#include "engine/core/log.hpp"
#include "records/record_host.hpp"

namespace morvane {

void AppGameScore::Reset(AppGameMode mode) {
    MRVPlayingGameScoreBase::Reset(mode);
    if (mode == AppGameMode::CHALLENGE) {
        // Without a record host, level keeps what the base reset left.
        if (IMRVRecordHost* host = GetRecordHost()) level = host->NextChallengeLevel();
        else engine::Log::Error("AppGameScore.Reset: no global record to take the challenge level from");
    }
    inLevelScore = 0;
    inLevelScoreMax = 0;
}

}  // namespace morvane

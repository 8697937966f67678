#pragma once
// What the saved records ask of the game manager: game-service reports, the current mode and
// run, the share text and the challenge table's size. The manager registers itself as the host
// at start-up; without a host the records load and save but report and share nothing.
#include <cstdint>
#include <optional>
#include <string>

#include "core/app_types.hpp"

namespace morvane {

// The game-service identifiers (settings of the manager: _LEADERS_BOARD_SCORE and the rest).
struct GameServiceIds {
    std::string leadersBoardScore = "hoplark.leaderboard.score";
    std::string leadersBoardTotalBlock = "hoplark.leaderboard.total_block";
    std::string achivementTutorial = "hoplark.achievement.tutorial";
    std::string achivementFirstComplete = "hoplark.achievement.first_complete";
    std::string achivementScore50 = "hoplark.achievement.score50";
    std::string achivementScore100 = "hoplark.achievement.score100";
    std::string achivementScore200 = "hoplark.achievement.score200";
    std::string achivementScore500 = "hoplark.achievement.score500";
    std::string achivementScore100InOne = "hoplark.achievement.score100_in_one";
};

class IMRVRecordHost {
public:
    virtual ~IMRVRecordHost() = default;

    // MRVGameManager.ReportScore / ReportProgress with no callback (the default callbacks log).
    virtual void ReportScore(const std::string& leaderboardID, int64_t score) = 0;
    virtual void ReportProgress(const std::string& achievementKey, float percent) = 0;
    virtual const GameServiceIds& ServiceIds() const = 0;

    // MRVGameManager.gameMode.
    virtual AppGameMode CurrentGameMode() const = 0;
    // The level of the run's in-play score (MRVGameManager.gameScore.level).
    virtual int32_t PlayingLevel() const = 0;
    // Sets MRVGameManager.tweetMessage, the text of the next share.
    virtual void SetTweetMessage(const std::string& message) = 0;
    // The number of rows of MRVGameManager.LevelDataList; nothing while no challenge table is loaded.
    virtual std::optional<int32_t> ChallengeLevelCount() const = 0;
    // The global record's nextChallengeLevel.
    virtual int32_t NextChallengeLevel() const = 0;
};

IMRVRecordHost* GetRecordHost();
void SetRecordHost(IMRVRecordHost* host);

}  // namespace morvane

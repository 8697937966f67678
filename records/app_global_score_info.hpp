#pragma once
// The global record: blocks broken, challenge progress, one score entry per challenge level,
// the owned characters, and the hearts (kept in memory only).
#include <cstdint>
#include <vector>

#include "records/level_score.hpp"
#include "records/mrv_global_score_info_base.hpp"
#include "records/player_type_set.hpp"

namespace morvane {

class AppGlobalScoreInfo : public MRVGlobalScoreInfoBase {
public:
    AppGlobalScoreInfo();

    // The base's save (which reports), the five keys, then the report again.
    void saveData() override;
    void loadData() override;
    void CheckDateChange() override {}
    // Reports breakBlock to the total-blocks leaderboard.
    void updateAchivementAndLeadersBoard() override;

    // Appends LevelScore(n) for every challenge row without an entry; never removes or changes one.
    void MakeLevelScoresList();
    // Challenge level `level` (from 1) completed: marks it, moves the progress on and saves.
    void UpdateChallenge(int32_t level);

    void AddHeart();
    void LostHeart();
    void FullHeart();

    static constexpr int32_t MAX_HEART = 2;

    int32_t breakBlock = 0;
    int32_t nextChallengeLevel = 1;
    int32_t successChallengeLevel = 0;
    std::vector<LevelScore> levelScores;
    PlayerTypeSet havingCharacters;

    // Not stored: every run starts with two hearts.
    int32_t heartCount = MAX_HEART;
};

}  // namespace morvane

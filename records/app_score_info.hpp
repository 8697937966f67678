#pragma once
// A game mode's score record: the framework results plus the best score within one level; its
// save reports arcade results to the game service and prepares the share text.
#include <cstdint>
#include <string>

#include "records/mrv_score_info_base.hpp"

namespace morvane {

class AppScoreInfo : public MRVScoreInfoBase {
public:
    explicit AppScoreInfo(AppGameMode mode) : MRVScoreInfoBase(mode) {}

    // The framework save (which reports), then inLevelScoreMax, then the share text.
    void saveData() override;
    void loadData() override;
    // Arcade only: the score leaderboard and the score achievements.
    void updateAchivementAndLeadersBoard() override;

    // The share text for the current game mode, as the save sets it.
    std::string ShareText() const;

    int32_t inLevelScoreMax = 0;
};

}  // namespace morvane

#pragma once
// A game mode's best results, framework part, kept in the save file "<mode>ScoreInfo".
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_types.hpp"

namespace morvane {

class MRVScoreInfoBase {
public:
    explicit MRVScoreInfoBase(AppGameMode mode);
    virtual ~MRVScoreInfoBase() = default;

    std::string GetFileKey(std::string_view key) const;

    // Saves the five framework keys in order, then reports.
    virtual void saveData();
    virtual void loadData();
    virtual void updateAchivementAndLeadersBoard() = 0;

    std::string filename;
    AppGameMode gameMode;

    int64_t hiScore = 0;
    float bestTime = 0.0f;  // a load sets it (999.0 when missing)
    int32_t starTotal = 0;
    int32_t bestLevel = 0;
    int32_t winCount = 0;
};

}  // namespace morvane

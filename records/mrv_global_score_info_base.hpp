#pragma once
// What belongs to the player rather than to a mode, framework part: the save file
// "GlobalScoreInfo" and the last play date.
#include <string>
#include <string_view>

#include "engine/storage/date_time.hpp"

namespace morvane {

class MRVGlobalScoreInfoBase {
public:
    MRVGlobalScoreInfoBase();
    virtual ~MRVGlobalScoreInfoBase() = default;

    std::string GetFileKey(std::string_view key) const;

    // Saves "lastPlayDate", then reports.
    virtual void saveData();
    // Reads "lastPlayDate" (now when missing), then CheckDateChange().
    virtual void loadData();
    virtual void CheckDateChange() = 0;
    virtual void updateAchivementAndLeadersBoard() = 0;

    // True when lastPlayDate lies on another calendar date than today (local time).
    bool isDateChange() const;

    std::string filename = "GlobalScoreInfo";
    engine::DateTime lastPlayDate;
};

}  // namespace morvane

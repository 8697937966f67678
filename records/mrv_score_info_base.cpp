/*
 * Saves and loads one mode's results under a file name made from the mode, so that modes with
 * different names keep separate entries.
 */
#include "records/mrv_score_info_base.hpp"

#include "engine/storage/save_store.hpp"
#include "records/record_storage.hpp"

namespace morvane {

using engine::SaveStore;
namespace rs = record_storage;

// Both members are set from the parameter: filename is declared first and so initialised first,
// when gameMode has no value yet.
MRVScoreInfoBase::MRVScoreInfoBase(AppGameMode mode)
    : filename(std::string(ToString(mode)) + "ScoreInfo"), gameMode(mode) {}

std::string MRVScoreInfoBase::GetFileKey(std::string_view key) const { return rs::FileKey(filename, key); }

void MRVScoreInfoBase::saveData() {
    SaveStore::WriteScope scope;
    SaveStore::SaveLong(hiScore, GetFileKey("hiScore"));
    SaveStore::SaveFloat(bestTime, GetFileKey("bestTime"));
    SaveStore::SaveInt(starTotal, GetFileKey("starTotal"));
    SaveStore::SaveInt(bestLevel, GetFileKey("bestLevel"));
    SaveStore::SaveInt(winCount, GetFileKey("winCount"));
    // Runs after the five saves but with the write scope still open.
    updateAchivementAndLeadersBoard();
}

void MRVScoreInfoBase::loadData() {
    hiScore = rs::ReadLong(GetFileKey("hiScore"), 0);
    bestTime = rs::ReadFloat(GetFileKey("bestTime"), 999.0f);
    starTotal = rs::ReadInt(GetFileKey("starTotal"), 0);
    bestLevel = rs::ReadInt(GetFileKey("bestLevel"), 0);
    winCount = rs::ReadInt(GetFileKey("winCount"), 0);
}

}  // namespace morvane

/*
 * Keeps the player's lasting progress in the save store and moves it on when a challenge level is
 * completed. The record host supplies the number of challenge rows, and MakeLevelScoresList grows
 * the entries to match, both after loading and before an update. UpdateChallenge then saves, which
 * also reports the broken-block total.
 */
#include "records/app_global_score_info.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/storage/save_store.hpp"
#include "records/level_score_save_type.hpp"
#include "records/record_host.hpp"
#include "records/record_storage.hpp"

namespace morvane {

using engine::SaveStore;
namespace rs = record_storage;

// Every character is owned by default; loadData replaces the set only when a stored one is found.
AppGlobalScoreInfo::AppGlobalScoreInfo() {
    for (int i = 0; i < PLAYER_TYPE_COUNT; ++i) havingCharacters.Add(static_cast<PlayerType>(i));
}

void AppGlobalScoreInfo::saveData() {
    SaveStore::WriteScope scope;
    MRVGlobalScoreInfoBase::saveData();
    SaveStore::SaveInt(breakBlock, GetFileKey("breakBlock"));
    SaveStore::SaveInt(nextChallengeLevel, GetFileKey("nextChallengeLevel"));
    SaveStore::SaveInt(successChallengeLevel, GetFileKey("successChallengeLevel"));
    rs::SaveLevelScores(levelScores, GetFileKey("levelScores"));
    rs::SavePlayerTypeSet(havingCharacters, GetFileKey("havingCharacters"));
    updateAchivementAndLeadersBoard();
}

void AppGlobalScoreInfo::loadData() {
    MRVGlobalScoreInfoBase::loadData();
    breakBlock = rs::ReadInt(GetFileKey("breakBlock"), 0);
    nextChallengeLevel = rs::ReadInt(GetFileKey("nextChallengeLevel"), 1);
    successChallengeLevel = rs::ReadInt(GetFileKey("successChallengeLevel"), 0);
    if (auto list = rs::LoadLevelScores(GetFileKey("levelScores"))) levelScores = std::move(*list);
    // Must follow the stored list, since new entries are numbered from its size.
    MakeLevelScoresList();
    if (auto set = rs::LoadPlayerTypeSet(GetFileKey("havingCharacters"))) havingCharacters = std::move(*set);
}

void AppGlobalScoreInfo::updateAchivementAndLeadersBoard() {
    if (IMRVRecordHost* host = GetRecordHost()) host->ReportScore(host->ServiceIds().leadersBoardTotalBlock, breakBlock);
}

void AppGlobalScoreInfo::MakeLevelScoresList() {
    IMRVRecordHost* host = GetRecordHost();
    const auto rows = host ? host->ChallengeLevelCount() : std::nullopt;
    if (!rows) return;
    // With 20 entries and 25 rows this adds levels 21 to 25.
    for (int32_t n = static_cast<int32_t>(levelScores.size()) + 1; n <= *rows; ++n) levelScores.emplace_back(n);
}

void AppGlobalScoreInfo::UpdateChallenge(int32_t level) {
    MakeLevelScoresList();
    // A level without an entry ends the update with nothing changed.
    if (level < 1 || static_cast<size_t>(level) > levelScores.size()) {
        engine::Log::Error("UpdateChallenge: level " + std::to_string(level) + " has no entry (" +
                           std::to_string(levelScores.size()) + " levels)");
        return;
    }
    LevelScore& entry = levelScores[static_cast<size_t>(level - 1)];
    entry.SetIsComplete(true);
    entry.SetIsUnLock(true);
    // Replaying an earlier level does not lower the progress.
    successChallengeLevel = std::max(successChallengeLevel, level);
    IMRVRecordHost* host = GetRecordHost();
    const int32_t rows = host ? host->ChallengeLevelCount().value_or(0) : 0;
    // With 10 rows, success at 3 gives 4 next, while 10 gives -1 for no further level. An unknown
    // row count also gives -1.
    nextChallengeLevel = successChallengeLevel < rows ? successChallengeLevel + 1 : -1;
    saveData();
}

// Hearts stay between 0 and MAX_HEART, so gaining at 2 or losing at 0 changes nothing.
void AppGlobalScoreInfo::AddHeart() { heartCount = std::min(std::max(heartCount + 1, 0), MAX_HEART); }
void AppGlobalScoreInfo::LostHeart() { heartCount = std::min(std::max(heartCount - 1, 0), MAX_HEART); }
void AppGlobalScoreInfo::FullHeart() { heartCount = MAX_HEART; }

}  // namespace morvane

/*
 * Saves and loads one mode's results, builds the share text and reports arcade achievements. The
 * record host supplies the mode and level being played and receives the reports; without it,
 * saving still stores the score but hands over no share text.
 */
#include "records/app_score_info.hpp"

#include "engine/storage/save_store.hpp"
#include "localization/localization_data.hpp"
#include "records/record_host.hpp"
#include "records/record_storage.hpp"

namespace morvane {

using AutoLocalization::LocalizedTextKey;
using engine::SaveStore;
namespace rs = record_storage;

void AppScoreInfo::saveData() {
    SaveStore::WriteScope scope;
    MRVScoreInfoBase::saveData();
    SaveStore::SaveInt(inLevelScoreMax, GetFileKey("inLevelScoreMax"));
    if (IMRVRecordHost* host = GetRecordHost()) host->SetTweetMessage(ShareText());
}

void AppScoreInfo::loadData() {
    MRVScoreInfoBase::loadData();
    inLevelScoreMax = rs::ReadInt(GetFileKey("inLevelScoreMax"), 0);
}

// The mode being played picks the text, not the mode this record belongs to; gameMode is used only
// without a host, and the challenge level is then 1.
std::string AppScoreInfo::ShareText() const {
    IMRVRecordHost* host = GetRecordHost();
    const AppGameMode mode = host ? host->CurrentGameMode() : gameMode;
    switch (mode) {
        case AppGameMode::CHALLENGE: {
            const int32_t level = host ? host->PlayingLevel() : 1;
            return AutoLocalization::FormatText(AutoLocalization::GetText(LocalizedTextKey::TweetMessageChallenge),
                                                std::to_string(level));
        }
        case AppGameMode::ARCADE:
            return AutoLocalization::FormatText(AutoLocalization::GetText(LocalizedTextKey::TweetMessageArcade),
                                                std::to_string(hiScore));
        default:
            return AutoLocalization::GetText(LocalizedTextKey::TweetMessageDefault);
    }
}

// The score steps are nested, so each higher one includes those below: a hiScore of 120 reports
// the 50 and 100 achievements but not 200.
void AppScoreInfo::updateAchivementAndLeadersBoard() {
    if (gameMode != AppGameMode::ARCADE) return;
    IMRVRecordHost* host = GetRecordHost();
    if (!host) return;
    const GameServiceIds& ids = host->ServiceIds();
    host->ReportScore(ids.leadersBoardScore, hiScore);
    if (bestLevel > 1) host->ReportProgress(ids.achivementFirstComplete, 100.0f);
    if (hiScore >= 50) {
        host->ReportProgress(ids.achivementScore50, 100.0f);
        if (hiScore >= 100) {
            host->ReportProgress(ids.achivementScore100, 100.0f);
            if (hiScore >= 200) {
                host->ReportProgress(ids.achivementScore200, 100.0f);
                if (hiScore >= 500) host->ReportProgress(ids.achivementScore500, 100.0f);
            }
        }
    }
    // Stands outside the nesting because it depends on the best score within one level, not on
    // hiScore.
    if (inLevelScoreMax >= 100) host->ReportProgress(ids.achivementScore100InOne, 100.0f);
}

}  // namespace morvane

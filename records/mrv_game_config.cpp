/*
 * Keeps the settings in the save store, one entry per field, written inside one write scope and
 * read back with a default for each. A load fills the fields first and compares versions
 * afterwards, because a version change saves the record from within the load.
 */
#include "records/mrv_game_config.hpp"

#include "engine/core/application.hpp"
#include "engine/storage/save_store.hpp"
#include "records/record_storage.hpp"

namespace morvane {

using engine::SaveStore;
namespace rs = record_storage;

std::string MRVGameConfig::GetFileKey(std::string_view key) const { return rs::FileKey(filename, key); }

void MRVGameConfig::SaveBaseKeys() {
    SaveStore::SaveBool(isBgmOn, GetFileKey("isBgmOn"));
    SaveStore::SaveEnum(bgmNo, GetFileKey("bgmNo"));
    SaveStore::SaveBool(isSeOn, GetFileKey("isSeOn"));
    SaveStore::SaveBool(isHighPaformanceOn, GetFileKey("isHighPaformanceOn"));
    SaveStore::SaveBool(isFirstRun, GetFileKey("isFirstRun"));
    SaveStore::SaveInt(reviewCounter, GetFileKey("reviewCounter"));
    SaveStore::SaveInt(totalCoin, GetFileKey("totalCoin"));
    SaveStore::SaveString(appVersion, GetFileKey("appVersion"));
    SaveStore::SaveBool(didTutorial, GetFileKey("didTutorial"));
}

void MRVGameConfig::saveData() {
    SaveStore::WriteScope scope;
    SaveBaseKeys();
}

void MRVGameConfig::LoadBaseKeys() {
    isBgmOn = rs::ReadBool(GetFileKey("isBgmOn"), true);
    // The count 1 admits number 0 alone: a stored 1 is logged as an error and read as BGM.
    bgmNo = rs::ReadEnum(GetFileKey("bgmNo"), AppGameBGM::BGM, 1);
    isSeOn = rs::ReadBool(GetFileKey("isSeOn"), true);
    isHighPaformanceOn = rs::ReadBool(GetFileKey("isHighPaformanceOn"), false);
    isFirstRun = rs::ReadBool(GetFileKey("isFirstRun"), true);
    reviewCounter = rs::ReadInt(GetFileKey("reviewCounter"), 0);
    totalCoin = rs::ReadInt(GetFileKey("totalCoin"), 0);
    didTutorial = rs::ReadBool(GetFileKey("didTutorial"), false);
    // A missing entry reads as "0", not the "0.0.0" of a new object; unless the running version is
    // also "0", the next step then saves.
    appVersion = rs::ReadString(GetFileKey("appVersion"), "0");
}

void MRVGameConfig::ApplyVersionChange() {
    const std::string running = engine::Application::version();
    if (appVersion == running) return;
    reviewCounter = 0;
    appVersion = running;
    saveData();
}

void MRVGameConfig::loadData() {
    LoadBaseKeys();
    ApplyVersionChange();
    // Not stored, so each load clears it.
    isAlreadyReviewRequest = false;
}

}  // namespace morvane

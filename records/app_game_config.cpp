/*
 * Stores and restores the play count and selected character around the framework's own settings,
 * with the base keys handled first both ways.
 */
#include "records/app_game_config.hpp"

#include "engine/storage/save_store.hpp"
#include "records/record_storage.hpp"

namespace morvane {

using engine::SaveStore;
namespace rs = record_storage;

void AppGameConfig::saveData() {
    SaveStore::WriteScope scope;
    MRVGameConfig::saveData();
    SaveStore::SaveInt(playCount, GetFileKey("playCount"));
    SaveStore::SaveEnum(playerType, GetFileKey("playerType"));
}

void AppGameConfig::loadData() {
    LoadBaseKeys();
    playCount = rs::ReadInt(GetFileKey("playCount"), 0);
    playerType = rs::ReadEnum(GetFileKey("playerType"), PlayerType::PlayerCharacter1, PLAYER_TYPE_COUNT);
    ApplyVersionChange();
    // Cleared last, so each load starts with no review request counted as made.
    isAlreadyReviewRequest = false;
}

}  // namespace morvane

#pragma once
// The game's configuration: the framework settings plus the play count and the selected character.
#include <cstdint>

#include "records/mrv_game_config.hpp"

namespace morvane {

class AppGameConfig : public MRVGameConfig {
public:
    // The framework keys, then playCount and playerType.
    void saveData() override;
    // Reads every key (the game's too) before the version-change save, so that save writes back
    // the stored playCount and playerType.
    void loadData() override;

    int32_t playCount = 0;
    PlayerType playerType = PlayerType::PlayerCharacter1;
};

}  // namespace morvane

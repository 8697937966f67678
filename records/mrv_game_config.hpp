#pragma once
// The saved configuration, framework part: the settings switches and the bookkeeping values
// kept in the save file "GameConfig", one entry per field named after it.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_types.hpp"

namespace morvane {

class MRVGameConfig {
public:
    MRVGameConfig() = default;
    virtual ~MRVGameConfig() = default;

    std::string GetFileKey(std::string_view key) const;

    // Saves the nine framework keys in order.
    virtual void saveData();
    // Reads the nine keys with their defaults, then applies the version-change rule.
    virtual void loadData();

    std::string filename = "GameConfig";

    bool isBgmOn = true;
    AppGameBGM bgmNo = AppGameBGM::BGM;
    bool isSeOn = true;
    bool isHighPaformanceOn = false;
    bool isFirstRun = true;
    int32_t reviewCounter = 0;
    int32_t totalCoin = 0;
    std::string appVersion = "0.0.0";
    bool didTutorial = false;

    // Not stored.
    bool isAlreadyReviewRequest = false;
    std::string welcomeMessage = "初期化待ちです";

protected:
    void LoadBaseKeys();
    // When the stored version differs from the running one: the review counter starts again,
    // the new version is kept and the whole record (virtual saveData) is saved. The game part
    // must have been read before, so that the save writes back its stored values.
    void ApplyVersionChange();
    void SaveBaseKeys();
};

}  // namespace morvane

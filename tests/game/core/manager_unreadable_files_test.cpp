// The manager's start-up with a folder where a file it reads should be: every step still runs,
// the defaults apply and the manager stays usable.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/mrv_game_manager.hpp"
#include "engine/storage/save_store.hpp"
#include "game/core/manager_test_support.hpp"
#include "records/app_game_config.hpp"

namespace {

using morvane::AppGameMode;
using morvane::AppGameStatus;
using morvane::MRVGameManager;

struct FolderCase {
    const char* name;
    bool inConfigFolder;  // else in the data folder
    friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }
};

class ManagerWithAFolderInPlace : public manager_test::ManagerTest, public testing::WithParamInterface<FolderCase> {};

TEST_P(ManagerWithAFolderInPlace, StartsUpToItsLastStepAndTheTogglesWork) {
    const auto& c = GetParam();
    const std::string path = c.inConfigFolder ? configDir.File(c.name) : dataDir.File(c.name);
    std::filesystem::create_directory(path);
    StartManager();
    ASSERT_TRUE(manager->hasRecords());
    EXPECT_EQ(manager->scoreInfos().size(), 3u);
    EXPECT_EQ(MRVGameManager::gameMode, AppGameMode::ARCADE);  // the set-up, the last step, ran
    EXPECT_EQ(manager->gameStatus(), AppGameStatus::DEMO);
    EXPECT_TRUE(manager->gameConfig().isBgmOn);  // the default
    EXPECT_EQ(log.Count(path), 1u);

    manager->ChangeBgmSwitch();
    manager->ChangeSeSwitch();
    Step(3);
    EXPECT_FALSE(manager->gameConfig().isBgmOn);  // kept in memory even where it cannot be saved
    EXPECT_FALSE(manager->gameConfig().isSeOn);
    engine::SaveStore::Flush();
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

INSTANTIATE_TEST_SUITE_P(Files, ManagerWithAFolderInPlace,
                         testing::Values(FolderCase{"GameConfig", false}, FolderCase{"GlobalScoreInfo", false},
                                         FolderCase{"ARCADEScoreInfo", false}, FolderCase{"settings.json", true},
                                         FolderCase{"remote_settings.json", true}),
                         [](const testing::TestParamInfo<FolderCase>& i) {
                             std::string n = i.param.name;
                             return n.substr(0, n.find('.'));
                         });

}  // namespace

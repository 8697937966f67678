/*
 * Checks how the game configuration loads from and saves to the "GameConfig" file in the test's
 * data directory. The cases write through the configuration or straight into the store, load a new
 * configuration object and compare its fields. The fixture looks at the file itself, by its bytes,
 * its inode and the order of its entries, to tell a load that saved from one that did not.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/storage/file_util.hpp"
#include "engine/storage/save_format.hpp"
#include "engine/storage/save_store.hpp"
#include "records/app_game_config.hpp"
#include "support/test_support.hpp"

using namespace morvane;
using engine::SaveStore;

namespace {

class GameConfigTest : public testing_support::EngineTest {
protected:
    std::vector<uint8_t> FileBytes() const {
        // The flush brings saves the store still holds into the file; without it the bytes read
        // here could be older than the last save.
        engine::SaveStore::Flush();
        return engine::ReadFileBytes(dataDir.File("GameConfig")).value_or(std::vector<uint8_t>{});
    }
    ino_t Inode() const {
        // Zeroed first, so a stat that fails yields inode 0 and not an undefined value.
        struct stat st {};
        ::stat(dataDir.File("GameConfig").c_str(), &st);
        return st.st_ino;
    }
    // Tags come in file order, so a comparison checks both which keys were written and their
    // sequence.
    std::vector<std::string> Tags() const {
        const auto bytes = FileBytes();
        std::vector<std::string> tags;
        for (auto& e : engine::ParseSaveFile(bytes).entries) tags.push_back(e.tag);
        return tags;
    }
};

TEST_F(GameConfigTest, FirstStartTakesTheMissingDefaultsAndSavesTheRunningVersion) {
    AppGameConfig config;
    // The constructed version differs from the running one, so the very first load already counts
    // as a version change and saves.
    EXPECT_EQ(config.appVersion, "0.0.0");
    config.loadData();
    EXPECT_TRUE(config.isBgmOn);
    EXPECT_EQ(config.bgmNo, AppGameBGM::BGM);
    EXPECT_TRUE(config.isSeOn);
    EXPECT_FALSE(config.isHighPaformanceOn);
    EXPECT_TRUE(config.isFirstRun);
    EXPECT_EQ(config.reviewCounter, 0);
    EXPECT_EQ(config.totalCoin, 0);
    EXPECT_FALSE(config.didTutorial);
    EXPECT_EQ(config.playCount, 0);
    EXPECT_EQ(config.playerType, PlayerType::PlayerCharacter1);
    EXPECT_EQ(config.appVersion, engine::Application::version());
    EXPECT_EQ(config.welcomeMessage, "初期化待ちです");

    // The version change saved all eleven keys, in the reverse order of saving.
    EXPECT_EQ(Tags(), (std::vector<std::string>{"playerType", "playCount", "didTutorial", "appVersion", "totalCoin",
                                                "reviewCounter", "isFirstRun", "isHighPaformanceOn", "isSeOn", "bgmNo",
                                                "isBgmOn"}));
    EXPECT_EQ(SaveStore::LoadString("GameConfig?tag=appVersion"), engine::Application::version());
    EXPECT_EQ(SaveStore::LoadBool("GameConfig?tag=isFirstRun"), true);
}

TEST_F(GameConfigTest, AnUpdateRestartsTheReviewCounterAndKeepsEverythingElse) {
    {
        AppGameConfig old;
        old.isBgmOn = false;
        old.isSeOn = false;
        old.isHighPaformanceOn = true;
        old.isFirstRun = false;
        old.reviewCounter = 4;
        old.appVersion = "0.9.0";
        old.playCount = 7;
        old.playerType = PlayerType::PlayerCharacter4;
        old.saveData();
    }
    AppGameConfig config;
    // Set by hand before the load, so the false expected below can come only from the load itself.
    config.isAlreadyReviewRequest = true;
    config.loadData();
    EXPECT_EQ(config.reviewCounter, 0);
    EXPECT_EQ(config.appVersion, engine::Application::version());
    EXPECT_FALSE(config.isBgmOn);
    EXPECT_FALSE(config.isSeOn);
    EXPECT_TRUE(config.isHighPaformanceOn);
    EXPECT_FALSE(config.isFirstRun);
    EXPECT_FALSE(config.isAlreadyReviewRequest);
    EXPECT_EQ(config.playCount, 7);
    EXPECT_EQ(config.playerType, PlayerType::PlayerCharacter4);

    // The save of the version change wrote back the stored game keys, not constructed ones.
    AppGameConfig again;
    again.loadData();
    EXPECT_EQ(again.playCount, 7);
    EXPECT_EQ(again.playerType, PlayerType::PlayerCharacter4);
    EXPECT_EQ(SaveStore::LoadInt("GameConfig?tag=reviewCounter"), 0);
}

TEST_F(GameConfigTest, TheSameVersionSavesNothingOnLoad) {
    AppGameConfig first;
    // With no file yet, this load stores the running version. The later load therefore finds equal
    // versions and has no reason to save.
    first.loadData();
    first.reviewCounter = 3;
    first.saveData();
    const auto before = FileBytes();
    const ino_t inode = Inode();

    AppGameConfig config;
    config.loadData();
    EXPECT_EQ(config.reviewCounter, 3);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(Inode(), inode);  // every save replaces the file, so an unchanged inode means no save
}

TEST_F(GameConfigTest, AValueThatIsNotACharacterTakesTheDefault) {
    // Six characters, 0 to 5: the first and last are kept, one past either end is not.
    const struct {
        int32_t stored;
        PlayerType loaded;
        bool logged;
    } cases[] = {
        {-1, PlayerType::PlayerCharacter1, true},
        {0, PlayerType::PlayerCharacter1, false},
        {5, static_cast<PlayerType>(5), false},
        {6, PlayerType::PlayerCharacter1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        log.Clear();
        // Written straight into the store, because a configuration object could not be relied on
        // to hold a number such as 6. With 6 stored, the load gives the first character and logs
        // an error that names the key and the value.
        SaveStore::SaveEnumValue(c.stored, "GameConfig?tag=playerType");
        AppGameConfig reloaded;
        // A third value, neither the default nor one of the stored ones, so a load that left the
        // field untouched would fail in all four cases.
        reloaded.playerType = PlayerType::PlayerCharacter3;
        reloaded.loadData();
        EXPECT_EQ(reloaded.playerType, c.loaded);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "GameConfig?tag=playerType holds " + std::to_string(c.stored)),
                  c.logged);
    }
}

}  // namespace

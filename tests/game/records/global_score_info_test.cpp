/*
 * Checks the global record (block total, challenge progress, level list, owned characters, hearts)
 * and the start values of a new game score. A fake host stands behind the records: it supplies the
 * number of challenge levels and the next level, and collects the reports that a save sends. The
 * cases change a record, save it or let an update save it, and load a second object from the same
 * store. One case damages the file on disk to see what a load makes of it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/file_util.hpp"
#include "engine/storage/save_format.hpp"
#include "engine/storage/save_store.hpp"
#include "records/app_game_score.hpp"
#include "records/app_global_score_info.hpp"
#include "support/test_support.hpp"
#include "tests/game/records/fake_record_host.hpp"

using namespace morvane;
using engine::SaveStore;
using records_test::FakeRecordHost;
using Report = FakeRecordHost::Report;

namespace {

class GlobalScoreInfoTest : public testing_support::EngineTest {
protected:
    // A member of the fixture, so it is installed before the test body creates a record and stays
    // installed until the body has ended.
    FakeRecordHost host;
};

PlayerTypeSet AllCharacters() {
    return {PlayerType::PlayerCharacter1, PlayerType::PlayerCharacter2, PlayerType::PlayerCharacter3,
            PlayerType::PlayerCharacter4, PlayerType::PlayerCharacter5, PlayerType::PlayerCharacter6};
}

TEST_F(GlobalScoreInfoTest, ANewPlayerStartsWithTheDefaultsAndTheLevelSelectFillsTheList) {
    AppGlobalScoreInfo g;
    g.loadData();
    EXPECT_EQ(g.breakBlock, 0);
    EXPECT_EQ(g.nextChallengeLevel, 1);
    EXPECT_EQ(g.successChallengeLevel, 0);
    EXPECT_TRUE(g.levelScores.empty());  // no challenge table yet at start-up
    EXPECT_EQ(g.havingCharacters, AllCharacters());
    EXPECT_EQ(g.heartCount, 2);
    EXPECT_FALSE(g.isDateChange());

    // Until this point the host had no level count, which is why the list stayed empty. With 20,
    // index i holds level i + 1, so index 0 is level 1 and index 19 is level 20.
    host.levelCount = 20;
    g.MakeLevelScoresList();
    ASSERT_EQ(g.levelScores.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(g.levelScores[static_cast<size_t>(i)], LevelScore(i + 1));
}

TEST_F(GlobalScoreInfoTest, AnEmptyLevelListIsSavedAsAnEntryAndLoadsAsEmpty) {
    AppGlobalScoreInfo g;
    g.breakBlock = 4;
    g.saveData();
    EXPECT_TRUE(SaveStore::Exists("GlobalScoreInfo?tag=levelScores"));
    AppGlobalScoreInfo loaded;
    // Filled before the load, so an empty list afterwards proves that the stored empty entry
    // replaced it; a missing entry could not be told from it on a new object.
    loaded.levelScores = {LevelScore(1), LevelScore(2)};
    loaded.loadData();
    EXPECT_TRUE(loaded.levelScores.empty());
    EXPECT_EQ(loaded.breakBlock, 4);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "GlobalScoreInfo"));
}

TEST_F(GlobalScoreInfoTest, TheLevelListOnlyGrows) {
    AppGlobalScoreInfo g;
    host.levelCount = 20;
    g.MakeLevelScoresList();
    g.levelScores[4].SetIsComplete(true);
    // Growing from 20 to 25 appends levels 21 to 25 and leaves level 5 at index 4 completed.
    // Shrinking the count to 10 afterwards removes nothing, so progress in higher levels is kept.
    host.levelCount = 25;
    g.MakeLevelScoresList();
    ASSERT_EQ(g.levelScores.size(), 25u);
    EXPECT_TRUE(g.levelScores[4].IsComplete());
    EXPECT_EQ(g.levelScores[24].Level(), 25);
    host.levelCount = 10;
    g.MakeLevelScoresList();
    EXPECT_EQ(g.levelScores.size(), 25u);
}

TEST_F(GlobalScoreInfoTest, CompletingALevelMarksItAndFollowsTheHighestCompletedLevel) {
    host.levelCount = 20;
    AppGlobalScoreInfo g;
    // Level 3 lies below the highest completed level 5. Completing it marks index 2, but the
    // highest level stays 5 and the next one is 5 + 1 = 6. The list is not built here beforehand:
    // the update fills it from the host's 20 levels.
    g.successChallengeLevel = 5;
    g.UpdateChallenge(3);
    EXPECT_TRUE(g.levelScores[2].IsComplete());
    EXPECT_TRUE(g.levelScores[2].IsUnLock());
    EXPECT_FALSE(g.levelScores[3].IsUnLock());
    EXPECT_EQ(g.successChallengeLevel, 5);
    EXPECT_EQ(g.nextChallengeLevel, 6);

    // Level 20 is the last one, so there is no next level and -1 stands for that. The value is
    // stored as it is and survives the load below.
    g.UpdateChallenge(20);
    EXPECT_EQ(g.successChallengeLevel, 20);
    EXPECT_EQ(g.nextChallengeLevel, -1);

    // The update saved the record.
    AppGlobalScoreInfo loaded;
    loaded.loadData();
    EXPECT_EQ(loaded.nextChallengeLevel, -1);
    EXPECT_EQ(loaded.levelScores, g.levelScores);
}

TEST_F(GlobalScoreInfoTest, ALevelWithoutAnEntryChangesNothing) {
    host.levelCount = 3;
    AppGlobalScoreInfo g;
    g.UpdateChallenge(4);
    EXPECT_EQ(g.successChallengeLevel, 0);
    EXPECT_EQ(g.nextChallengeLevel, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UpdateChallenge: level 4 has no entry"));
    // The block total is part of a save, so its absence shows that the refused update wrote
    // nothing.
    EXPECT_FALSE(SaveStore::Exists("GlobalScoreInfo?tag=breakBlock"));
}

TEST_F(GlobalScoreInfoTest, EverySaveReportsTheBlockTotalTwice) {
    AppGlobalScoreInfo g;
    g.breakBlock = 321;
    g.saveData();
    const Report r{host.ids.leadersBoardTotalBlock, 321};
    // The comparison covers the whole list: two equal reports from one save, no more and no fewer.
    EXPECT_EQ(host.scores, (std::vector<Report>{r, r}));
}

TEST_F(GlobalScoreInfoTest, SavedFieldsReadBackAndAStoredListLongerThanTheTableStaysWhole) {
    const engine::DateTime played = engine::DateTime::FromDate(2026, 6, 1);
    {
        AppGlobalScoreInfo g;
        g.lastPlayDate = played;
        g.breakBlock = 1234;
        g.nextChallengeLevel = 4;
        g.successChallengeLevel = 3;
        for (int i = 1; i <= 30; ++i) g.levelScores.emplace_back(i);
        g.levelScores[0].SetScore(17);
        g.levelScores[0].SetIsComplete(true);
        g.levelScores[1].SetIsUnLock(true);
        g.havingCharacters = {PlayerType::PlayerCharacter3, PlayerType::PlayerCharacter1};
        // Zero differs from the 2 that a load gives, so the last check can tell a stored value
        // from a fresh one.
        g.heartCount = 0;
        g.saveData();
    }
    // The host knows 20 levels while 30 are stored; the load must not cut the list to the table's
    // size.
    host.levelCount = 20;
    AppGlobalScoreInfo g;
    g.loadData();
    EXPECT_EQ(g.lastPlayDate, played);
    EXPECT_TRUE(g.isDateChange());
    EXPECT_EQ(g.breakBlock, 1234);
    EXPECT_EQ(g.nextChallengeLevel, 4);
    EXPECT_EQ(g.successChallengeLevel, 3);
    ASSERT_EQ(g.levelScores.size(), 30u);
    EXPECT_EQ(g.levelScores[0].Score(), 17);
    EXPECT_TRUE(g.levelScores[0].IsComplete());
    EXPECT_TRUE(g.levelScores[1].IsUnLock());
    EXPECT_EQ(g.havingCharacters, (PlayerTypeSet{PlayerType::PlayerCharacter3, PlayerType::PlayerCharacter1}));
    EXPECT_EQ(g.heartCount, 2);  // hearts are not stored
}

TEST_F(GlobalScoreInfoTest, HeartsStayWithinZeroAndTwo) {
    AppGlobalScoreInfo g;
    // Both ends are tried: 2 stays 2 on adding, two losses lead to 0, a third loss stays at 0, one
    // heart added gives 1 and a refill gives 2.
    g.AddHeart();
    EXPECT_EQ(g.heartCount, 2);
    g.LostHeart();
    g.LostHeart();
    EXPECT_EQ(g.heartCount, 0);
    g.LostHeart();
    EXPECT_EQ(g.heartCount, 0);
    g.AddHeart();
    EXPECT_EQ(g.heartCount, 1);
    g.FullHeart();
    EXPECT_EQ(g.heartCount, 2);
}

TEST_F(GlobalScoreInfoTest, LevelOneIsAlwaysPlayable) {
    // The default object is level 1 and playable with neither flag set. Levels 2 and 3 show that
    // one flag is enough, unlocked or completed.
    LevelScore first;
    EXPECT_TRUE(first.canPlay());
    LevelScore second(2);
    EXPECT_FALSE(second.canPlay());
    second.SetIsUnLock(true);
    EXPECT_TRUE(second.canPlay());
    LevelScore third(3);
    third.SetIsComplete(true);
    EXPECT_TRUE(third.canPlay());
}

TEST_F(GlobalScoreInfoTest, ADamagedFileGivesDefaultsForWhatCannotBeReadAndIsKept) {
    {
        AppGlobalScoreInfo g;
        g.breakBlock = 55;
        g.levelScores = {LevelScore(1), LevelScore(2)};
        g.saveData();
    }
    // Cut the file inside its first entry ("havingCharacters", saved last): nothing after it is readable.
    const std::string path = dataDir.File("GlobalScoreInfo");
    // The file must hold the save before it is read, cut and written back, or the damage would be
    // done to older contents.
    engine::SaveStore::Flush();
    auto bytes = engine::ReadFileBytes(path).value();
    bytes.resize(30);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    AppGlobalScoreInfo g;
    g.loadData();
    EXPECT_EQ(g.breakBlock, 0);
    EXPECT_TRUE(g.levelScores.empty());
    EXPECT_EQ(g.havingCharacters, AllCharacters());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Save file " + path + " is damaged"));
    // Counts names that start with the prefix: rfind with position 0 can match only at the start.
    // One copy of the damaged file is expected, not one for each key that was read.
    int kept = 0;
    for (auto& e : std::filesystem::directory_iterator(dataDir.path()))
        kept += e.path().filename().string().rfind("GlobalScoreInfo.damaged-", 0) == 0;
    EXPECT_EQ(kept, 1);

    // A save after the damage must produce a readable file again, and the new value must come back
    // from it.
    g.breakBlock = 56;
    g.saveData();
    engine::SaveStore::Flush();
    EXPECT_FALSE(engine::ParseSaveFile(engine::ReadFileBytes(path).value()).damaged);
    AppGlobalScoreInfo again;
    again.loadData();
    EXPECT_EQ(again.breakBlock, 56);
}

TEST_F(GlobalScoreInfoTest, AChallengeGameStartsAtTheNextChallengeLevel) {
    AppGameScore score(AppGameMode::ARCADE);
    score.levelType = LevelType::BONUS;
    score.score = 5;
    score.inLevelScore = 4;
    score.inLevelScoreMax = 9;
    score.combo = 2;
    // Only the challenge mode takes its level from the host, here 12; the loop below expects level
    // 1 for the other two modes with the same host value. The points and the combo are cleared,
    // while the level type is left as it was.
    host.nextChallengeLevel = 12;
    score.Reset(AppGameMode::CHALLENGE);
    EXPECT_EQ(score.level, 12);
    EXPECT_EQ(score.gameMode, AppGameMode::CHALLENGE);
    EXPECT_EQ(score.score, 0);
    EXPECT_EQ(score.inLevelScore + score.inLevelScoreMax + score.combo, 0);
    EXPECT_EQ(score.levelType, LevelType::BONUS);
    for (AppGameMode mode : {AppGameMode::ARCADE, AppGameMode::TUTORIAL}) {
        score.Reset(mode);
        EXPECT_EQ(score.level, 1);
    }
    // 4294967296 + 1 does not fit in 32 bits, so a narrower score field would give 1 here.
    score.score = int64_t{1} << 32;
    score.score += 1;
    EXPECT_EQ(score.score, 4294967297);
}

}  // namespace

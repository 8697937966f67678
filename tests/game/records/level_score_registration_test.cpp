// The level-score type is known to the store from the start of a process, before any record
// exists: a store read of the global record then keeps its level scores.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/application.hpp"
#include "engine/storage/save_format.hpp"
#include "engine/storage/save_store.hpp"
#include "records/level_score_save_type.hpp"
#include "records/record_storage.hpp"
#include "support/test_support.hpp"

namespace {

// Runs in a process of its own, started afresh, where no test has run first.
int ReadBeforeAnyRecordInAFreshProcess() {
    testing_support::TempDir dir;
    engine::Application::SetPersistentDataPath(dir.path());
    if (engine::IsKnownSaveType(morvane::LevelScoreSaveType::CODE) == false) return 1;
    // A global record with one level score and a counter, written as a previous run left it.
    engine::SaveWriter level;
    morvane::LevelScoreSaveType::Write(morvane::LevelScore(3), level);
    engine::SaveWriter count;
    count.WriteInt32(42);
    std::vector<uint8_t> file = engine::EncodeSaveEntry(
        "levelScores", engine::SaveCollectionKind::List, morvane::LevelScoreSaveType::CODE,
        engine::EncodeSaveCollectionBody(1, level.bytes()));
    const auto counter =
        engine::EncodeSaveEntry("breakBlock", engine::SaveCollectionKind::None, engine::SAVE_TYPE_INT32, count.bytes());
    file.insert(file.end(), counter.begin(), counter.end());
    std::ofstream(dir.File("GlobalScoreInfo"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));

    if (!engine::SaveStore::Exists("GlobalScoreInfo?tag=breakBlock")) return 2;
    engine::SaveStore::Flush();
    // Only the file itself: nothing moved aside as damaged.
    if (std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()) != 1)
        return 3;
    const auto levels = morvane::record_storage::LoadLevelScores("GlobalScoreInfo?tag=levelScores");
    if (!levels || levels->size() != 1 || (*levels)[0].Level() != 3) return 4;
    return 0;
}

TEST(LevelScoreRegistration, AStoreReadBeforeAnyRecordKeepsTheLevelScores) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, not a copy of this one
    EXPECT_EXIT(std::exit(ReadBeforeAnyRecordInAFreshProcess()), testing::ExitedWithCode(0), "");
}

}  // namespace

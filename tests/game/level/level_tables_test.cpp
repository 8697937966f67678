// The manager's level tables: built-in loading, adoption of received tables, the refresh flags.
#include "level_fixture.hpp"

#include "engine/core/application.hpp"
#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/time.hpp"

namespace level_test {
namespace {

using Tables = MRVGameManagerTables;

// Starts each test from known built-in tables of 5 challenge rows, each with the map string "1,2",
// and 6 arcade rows. The row counts used in the tests below are chosen around these two sizes, so
// changing them here shifts what counts as too short or long enough.
class LevelTables : public LevelModelTest {
protected:
    LevelTables() { EXPECT_TRUE(UseTables(MakeRows(5, false, "1,2"), MakeRows(6, true))); }
};

// Addresses are compared, not contents: the list accessors return a reference to whichever table
// is in use, so identity with the sheet's own vector shows that no received table has taken over.
TEST_F(LevelTables, WithoutOnlineTablesTheBuiltInOnesAreInUse) {
    EXPECT_EQ(&Tables::LevelDataList(), &Tables::levelDataSheet.param);
    EXPECT_EQ(&Tables::ArcadeLevelDataList(), &Tables::arcadeLevelDataSheet.param);
    ASSERT_EQ(Tables::LevelMapData().size(), 5u);
    // The map string is split at the commas into numbers, so "1,2" becomes the two entries 1 and
    // 2.
    EXPECT_EQ(Tables::LevelMapData()[2], (std::vector<int>{1, 2}));
    EXPECT_EQ(Tables::ArcadeLevelMapData().size(), 6u);
}

// The threshold is the built-in count of 5: a null table and one of 4 rows change nothing, 5 rows
// are adopted, and 7 rows then replace those 5.
TEST_F(LevelTables, OnlineTableNeedsAtLeastTheBuiltInRowCount) {
    Tables::MakeSpreadSheetMapData(nullptr);
    Tables::MakeSpreadSheetMapData(MakeRows(4, false, "9"));  // one row fewer: ignored without a message
    EXPECT_EQ(Tables::LevelDataList().size(), 5u);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));

    Tables::MakeSpreadSheetMapData(MakeRows(5, false, "9"));  // as many: adopted
    ASSERT_EQ(Tables::LevelDataList().size(), 5u);
    EXPECT_NE(&Tables::LevelDataList(), &Tables::levelDataSheet.param);
    EXPECT_EQ(Tables::LevelMapData()[0], (std::vector<int>{9}));

    // Index 6 exists only in the 7-row table, so reading it shows that the parsed maps were
    // rebuilt together with the rows.
    Tables::MakeSpreadSheetMapData(MakeRows(7, false, "3"));  // more: replaces the earlier online table whole
    EXPECT_EQ(Tables::LevelDataList().size(), 7u);
    EXPECT_EQ(Tables::LevelMapData().size(), 7u);
    EXPECT_EQ(Tables::LevelMapData()[6], (std::vector<int>{3}));
    EXPECT_EQ(Tables::levelDataSheet.param.size(), 5u);  // the built-in table is never changed
}

// A missing map is accepted for an arcade row. Its slot in the map list stays as an empty
// optional, so that map index and row index keep matching: row 3 still finds its own map at 3.
TEST_F(LevelTables, OnlineArcadeRowWithoutMapHasNoMapArray) {
    auto rows = MakeRows(6, true);
    rows[2].mapData = "";
    Tables::MakeSpreadSheetArcadeData(rows);
    ASSERT_EQ(Tables::ArcadeLevelMapData().size(), 6u);
    EXPECT_FALSE(Tables::ArcadeLevelMapData()[2].has_value());
    EXPECT_TRUE(Tables::ArcadeLevelMapData()[3].has_value());
}

// A table with one bad row is refused whole; the table in use stays and the error names the row.
TEST_F(LevelTables, BadRowRejectsTheWholeTable) {
    // The row is a zero-based index, while the error text gives both that index and the row's
    // level number. The lambdas capture nothing, which is what lets them convert to a plain
    // function pointer.
    struct Case {
        bool arcade;
        int row;
        void (*spoil)(Param&);
        const char* message;
    };
    // The two tables number their levels differently. Challenge levels start at 1, so row 2 must
    // hold level 3; arcade levels start at 0, so row 4 holds level 4 and level 1 in row 0 is
    // refused.
    const Case cases[] = {
        {false, 3, [](Param& p) { p.mapData = "1,x,2"; }, "row 3 (level 4): map string"},
        {false, 1, [](Param& p) { p.mapData = ""; }, "row 1 (level 2): map string"},
        {true, 4, [](Param& p) { p.mapData = "1;2"; }, "row 4 (level 4): map string"},
        {false, 2, [](Param& p) { p.level = 9; }, "row 2 (level 9): its level number should be 3"},
        {true, 0, [](Param& p) { p.level = 1; }, "row 0 (level 1)"},
        {false, 0, [](Param& p) { p.playerX = 7; }, "row 0 (level 1): start column (7, 3) is off the board"},
        {true, 5, [](Param& p) { p.playerZ = -1; }, "row 5 (level 5): start column"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        log.Clear();
        // Eight rows are more than both built-in tables have, so the length alone would let the
        // table in and the one spoiled row must be what refuses it.
        auto rows = MakeRows(8, c.arcade, "5");
        c.spoil(rows[c.row]);
        if (c.arcade) Tables::MakeSpreadSheetArcadeData(rows);
        else Tables::MakeSpreadSheetMapData(rows);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.arcade ? "\"ArcadeData\"" : "\"ChallengeData\""));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message));
        const auto& list = c.arcade ? Tables::ArcadeLevelDataList() : Tables::LevelDataList();
        const auto& maps = c.arcade ? Tables::ArcadeLevelMapData() : Tables::LevelMapData();
        // The list must still be the built-in vector itself, and the maps must have as many
        // entries as the list. A refusal halfway through parsing must not leave one of the two
        // replaced.
        EXPECT_EQ(&list, c.arcade ? &Tables::arcadeLevelDataSheet.param : &Tables::levelDataSheet.param);
        EXPECT_EQ(maps.size(), list.size());
    }
}

// Tests both sides of the limit: 101 rows are refused and the 6 built-in rows stay, then 100 rows
// are adopted.
TEST_F(LevelTables, ArcadeTableLongerThanThePlayOrderIsRefused) {
    Tables::MakeSpreadSheetArcadeData(MakeRows(101, true));
    EXPECT_EQ(Tables::ArcadeLevelDataList().size(), 6u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "101 rows"));
    Tables::MakeSpreadSheetArcadeData(MakeRows(100, true));
    EXPECT_EQ(Tables::ArcadeLevelDataList().size(), 100u);
}

// Unlike a received table, a bad built-in one has nothing to fall back on, so its rows and maps
// end up empty. The arcade table is loaded independently and keeps its 5 rows, though the overall
// result is false.
TEST_F(LevelTables, BadBuiltInTableIsLeftEmptyWithAnError) {
    auto challenge = MakeRows(3, false);
    challenge[1].mapData = "1,,1";
    EXPECT_FALSE(UseTables(challenge, MakeRows(5, true)));
    EXPECT_TRUE(Tables::LevelDataList().empty());
    EXPECT_TRUE(Tables::LevelMapData().empty());
    EXPECT_EQ(Tables::ArcadeLevelDataList().size(), 5u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"LevelData\" rejected: row 1 (level 2)"));

    // Loading from a folder that does not exist also empties the arcade list that held 5 rows a
    // moment ago; earlier rows are not kept after a failed load.
    engine::Resources::SetRoot(tables.File("missing"));
    EXPECT_FALSE(Tables::LoadLevelTables());
    EXPECT_TRUE(Tables::ArcadeLevelDataList().empty());
}

// Either condition alone selects the debug document: the debug argument in a release build, or a
// development build without the argument. The build flag is shared by the whole process, so it is
// saved first and put back at the end; the EXPECT checks do not return early and skip that.
TEST_F(LevelTables, SpreadsheetDocumentByDebugModeAndBuild) {
    const bool dev = engine::Application::isDevelopmentBuild();
    engine::Application::SetDevelopmentBuild(false);
    EXPECT_EQ(Tables::GetSpreadsheetID(false), Tables::SPREADSHEET_ID());
    EXPECT_EQ(Tables::GetSpreadsheetID(true), Tables::SPREADSHEET_ID_DEBUG());
    engine::Application::SetDevelopmentBuild(true);
    EXPECT_EQ(Tables::GetSpreadsheetID(false), Tables::SPREADSHEET_ID_DEBUG());
    engine::Application::SetDevelopmentBuild(dev);
}

// A component that carries the refresh state, as the manager does, and records its dialogs.
class RefreshHost : public engine::Component, public MRVGameManagerTables {
public:
    std::vector<std::string> dialogs;

protected:
    // Both keys are joined with a slash into one string, so a test can compare the whole dialog
    // history, including its order and length, in a single check.
    void ShowDataDialog(std::string_view titleKey, std::string_view messageKey) override {
        dialogs.push_back(std::string(titleKey) + "/" + std::string(messageKey));
    }
};

class DataRefresh : public testing_support::EngineTest {
protected:
    DataRefresh() { host = engine->CreateObject("Manager")->AddComponent<RefreshHost>(); }
    RefreshHost* host = nullptr;
};

// With the request flag already set, the call returns before it marks an update as running or logs
// the retrieval.
TEST_F(DataRefresh, SecondBackgroundRequestDoesNothing) {
    host->SetIsDataUpdatingRequested(true);
    host->UpdateDataBackground();
    EXPECT_FALSE(host->isDataUpdating());
    EXPECT_FALSE(log.Contains("Retrieving all data tables"));
}

// Clearing the updating flag is what ends the wait. The first frame after that still shows nothing
// and the second brings the dialog, so exactly one frame lies between.
TEST_F(DataRefresh, ManualRefreshThatEndsShowsTheCompletionOneFrameLater) {
    host->UpdateDataManualy();
    EXPECT_TRUE(host->isDataUpdating());
    Step(3);
    EXPECT_TRUE(host->dialogs.empty());
    host->SetIsDataUpdating(false);  // the reply has been handled
    Step(1);
    EXPECT_TRUE(host->dialogs.empty());
    Step(1);
    EXPECT_EQ(host->dialogs, (std::vector<std::string>{"msgTitleCompeteDownLoad/msgCompeteDownLoad"}));
}

// At 60 frames a second the first run lasts 32 s. The 300 paused frames add nothing, and 61 more
// make 1981 counted frames, one past the 1980 that equal 33 s.
TEST_F(DataRefresh, ManualRefreshGivesUpAfter33SecondsOfScaledTime) {
    host->UpdateDataManualy();
    Step(60 * 32);
    EXPECT_TRUE(host->dialogs.empty());
    engine::Time::SetTimeScale(0);  // paused: the watchdog waits
    Step(60 * 5);
    EXPECT_TRUE(host->dialogs.empty());
    engine::Time::SetTimeScale(1);
    Step(61);
    EXPECT_EQ(host->dialogs, (std::vector<std::string>{"msgTitleDataUpdateError/msgDataUpdateError"}));
    // Giving up clears the same flag that a handled reply clears, so the wait must tell the two
    // apart; the extra frames would reveal a completion dialog following the error.
    EXPECT_FALSE(host->isDataUpdating());
    Step(5);
    EXPECT_EQ(host->dialogs.size(), 1u);  // no completion dialog after a failure
}

}  // namespace
}  // namespace level_test

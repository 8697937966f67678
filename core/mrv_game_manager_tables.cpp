/*
 * Supplies the level rows and maps the game plays from, and swaps in received tables when they
 * pass the checks. Built-in and received rows both go through ConvertTable, and the four getters
 * prefer the adopted copy. The tables are static and shared by the process, while the refresh
 * flags belong to each object. LoadLevelTables should run before a received table is offered,
 * because adoption compares its length with the built-in one. A manual refresh raises
 * isDataUpdating_, and WaitDownloadData polls it each frame until it is cleared or time runs out.
 */
#include "core/mrv_game_manager_tables.hpp"

#include <nlohmann/json.hpp>

#include "core/mrv_game_manager.hpp"

#include "engine/core/application.hpp"
#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/storage/resources.hpp"
#include "remote/spread_sheet_utils.hpp"

namespace morvane {

namespace {

// Gives both the row's position, counted from 0, and the level number it claims, since a mismatch
// of the two is itself one of the faults reported.
std::string RowName(std::string_view table, size_t index, const Entity_LevelData::Param& row) {
    return "Level table \"" + std::string(table) + "\" rejected: row " + std::to_string(index) + " (level " +
           std::to_string(row.level) + "): ";
}

// Loads one built-in table; on any fault the table stays empty.
bool LoadOne(std::string_view resource, bool arcade, Entity_LevelData& sheet, MRVGameManagerTables::MapList& maps) {
    // Cleared first, so a failed reload cannot leave rows of the earlier table behind.
    sheet.param.clear();
    maps.clear();
    auto j = engine::Resources::LoadJson(resource);
    if (!j) {
        engine::Log::Error("Level table \"" + std::string(resource) + "\" could not be loaded");
        return false;
    }
    std::vector<Entity_LevelData::Param> rows;
    std::string error;
    if (!Entity_LevelData::RowsFromJson(*j, rows, error)) {
        engine::Log::Error("Level table \"" + std::string(resource) + "\" rejected: " + error);
        return false;
    }
    // Rows and maps are built in locals and moved over only after both steps succeed, so the sheet
    // and its map list always have the same length and index.
    MRVGameManagerTables::MapList converted;
    if (!MRVGameManagerTables::ConvertTable(rows, arcade, resource, converted)) return false;
    sheet.param = std::move(rows);
    maps = std::move(converted);
    return true;
}

}  // namespace

// ---- tables in use ----
const std::vector<Entity_LevelData::Param>& MRVGameManagerTables::LevelDataList() {
    // An adopted but empty list counts as none. Rows and maps are adopted together, so
    // LevelDataList and LevelMapData switch over at the same time and index i means the same level
    // in both. A later adoption or reset replaces the content behind the returned reference.
    if (levelDataListOnline_ && !levelDataListOnline_->empty()) return *levelDataListOnline_;
    return levelDataSheet.param;
}
const std::vector<Entity_LevelData::Param>& MRVGameManagerTables::ArcadeLevelDataList() {
    if (arcadeLevelDataListOnline_ && !arcadeLevelDataListOnline_->empty()) return *arcadeLevelDataListOnline_;
    return arcadeLevelDataSheet.param;
}
const MRVGameManagerTables::MapList& MRVGameManagerTables::LevelMapData() {
    if (levelMapDataOnline_ && !levelMapDataOnline_->empty()) return *levelMapDataOnline_;
    return levelMapData_;
}
const MRVGameManagerTables::MapList& MRVGameManagerTables::ArcadeLevelMapData() {
    if (arcadeLevelMapDataOnline_ && !arcadeLevelMapDataOnline_->empty()) return *arcadeLevelMapDataOnline_;
    return arcadeLevelMapData_;
}

bool MRVGameManagerTables::ConvertTable(const std::vector<Param>& rows, bool arcade, std::string_view tableName,
                                        MapList& maps) {
    const int count = static_cast<int>(rows.size());
    if (arcade && (count < MIN_ARCADE_ROWS || count > MAX_ARCADE_ROWS)) {
        engine::Log::Error("Level table \"" + std::string(tableName) + "\" rejected: " + std::to_string(count) +
                           " rows, an arcade table needs " + std::to_string(MIN_ARCADE_ROWS) + " to " +
                           std::to_string(MAX_ARCADE_ROWS));
        return false;
    }
    // One entry for each row from the start, so that a row without a map still keeps its place.
    MapList converted(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Param& row = rows[i];
        // Arcade levels are numbered from 0 and the others from 1: the row at index 4 must carry
        // level 4 in an arcade table and 5 otherwise. This also rules out gaps, duplicates and a
        // wrong order.
        const int expected = arcade ? static_cast<int>(i) : static_cast<int>(i) + 1;
        if (row.level != expected) {
            engine::Log::Error(RowName(tableName, i, row) + "its level number should be " + std::to_string(expected));
            return false;
        }
        // Start columns run from 0 to 6 on both axes.
        if (row.playerX < 0 || row.playerX > 6 || row.playerZ < 0 || row.playerZ > 6) {
            engine::Log::Error(RowName(tableName, i, row) + "start column (" + std::to_string(row.playerX) + ", " +
                               std::to_string(row.playerZ) + ") is off the board");
            return false;
        }
        // The entry stays a default LevelMap. In a non-arcade table an empty string is passed on
        // to ConvertMapString like any other.
        if (arcade && row.mapData.empty()) continue;  // no fixed map
        auto map = ConvertMapString(row.mapData);
        if (!map) {
            engine::Log::Error(RowName(tableName, i, row) + "map string is not a comma-separated list of integers");
            return false;
        }
        converted[i] = std::move(*map);
    }
    maps = std::move(converted);
    return true;
}

// Both results are stored before they are combined; a direct && of the two calls would skip the
// arcade table whenever the first one failed.
bool MRVGameManagerTables::LoadLevelTables() {
    const bool a = LoadOne(LEVEL_DATA_RESOURCE, false, levelDataSheet, levelMapData_);
    const bool b = LoadOne(ARCADE_LEVEL_DATA_RESOURCE, true, arcadeLevelDataSheet, arcadeLevelMapData_);
    return a && b;
}

void MRVGameManagerTables::MakeSpreadSheetMapData(const std::vector<Param>* rows) {
    if (!rows) return;
    // A shorter table would take away levels the game already has. With 50 built-in rows, 49 are
    // ignored without a log line and 50 are accepted.
    if (rows->size() < levelDataSheet.param.size()) return;
    MapList maps;
    if (!ConvertTable(*rows, false, ONLINE_LEVEL_DATA_NAME, maps)) return;
    // Reached only after the whole table has converted; a rejected table leaves the earlier online
    // copy in use.
    levelDataListOnline_ = *rows;
    levelMapDataOnline_ = std::move(maps);
}

void MRVGameManagerTables::MakeSpreadSheetArcadeData(const std::vector<Param>* rows) {
    if (!rows) return;
    // The length is compared with the arcade sheet here, and ConvertTable applies the arcade row
    // limits on top of that.
    if (rows->size() < arcadeLevelDataSheet.param.size()) return;
    MapList maps;
    if (!ConvertTable(*rows, true, ONLINE_ARCADE_DATA_NAME, maps)) return;
    arcadeLevelDataListOnline_ = *rows;
    arcadeLevelMapDataOnline_ = std::move(maps);
}

std::string MRVGameManagerTables::GetSpreadsheetID() {
    const auto* m = MRVGameManager::Instance();
    // Without a manager the debug mode counts as off, but a development build still gets the debug
    // document.
    return GetSpreadsheetID(m && m->isDebugMode());
}

std::string MRVGameManagerTables::GetSpreadsheetID(bool debugMode) {
    if (debugMode) return SPREADSHEET_ID_DEBUG();
    if (engine::Application::isDevelopmentBuild()) return SPREADSHEET_ID_DEBUG();
    return SPREADSHEET_ID();
}

void MRVGameManagerTables::ResetTables() {
    levelDataSheet.param.clear();
    arcadeLevelDataSheet.param.clear();
    levelMapData_.clear();
    arcadeLevelMapData_.clear();
    levelDataListOnline_.reset();
    arcadeLevelDataListOnline_.reset();
    levelMapDataOnline_.reset();
    arcadeLevelMapDataOnline_.reset();
    informations_.reset();
}

// ---- refresh ----
void MRVGameManagerTables::UpdateDataBackground() {
    // Once a request has been handed on, further calls do nothing until
    // SetIsDataUpdatingRequested(false) is called.
    if (isDataUpdatingRequested_) return;
    isDataUpdating_ = true;
    if (!SpreadSheetUtils::GetAllTables(true)) return;  // not handed on: the request may be made again
    isDataUpdatingRequested_ = true;
}

// Neither reads nor sets the once-per-run mark, so the player can repeat it. The flag goes up
// before the routine starts, because WaitDownloadData would otherwise take the refresh as
// finished.
void MRVGameManagerTables::UpdateDataManualy() {
    isDataUpdating_ = true;
    SpreadSheetUtils::GetAllTables(true);
    StartDataRoutine(WaitDownloadData());
}

// Success means only that SetIsDataUpdating(false) was called in time; the tables themselves are
// not examined. With frames of 0.5 s the 66th pass reaches 33 and gives up.
engine::Routine MRVGameManagerTables::WaitDownloadData() {
    float elapsed = 0;
    bool failed = false;
    while (isDataUpdating_) {
        elapsed += engine::Time::deltaTime();
        if (elapsed >= DOWNLOAD_WAIT_LIMIT) {
            ShowDataDialog("msgTitleDataUpdateError", "msgDataUpdateError");
            // Keeps the completion dialog from following the error dialog.
            failed = true;
            break;
        }
        co_await engine::NextFrame{};
    }
    // Also lowers the flag after a timeout, when nothing else has done so.
    isDataUpdating_ = false;
    co_await engine::NextFrame{};
    if (!failed) ShowDataDialog("msgTitleCompeteDownLoad", "msgCompeteDownLoad");
}

void MRVGameManagerTables::SetSpreadSheetCallBack() {
    // The connection is held in a member so that DeleteSpreadSheetCallBack can end the
    // subscription by resetting it.
    spreadSheetCallback_ = RemoteTableRequests::processedResponseCallback.Subscribe(&SpreadSheetUtils::ParseData);
}
void MRVGameManagerTables::DeleteSpreadSheetCallBack() { spreadSheetCallback_.Reset(); }

// This base version only logs the two keys; a derived class overrides it to put up a real dialog.
void MRVGameManagerTables::ShowDataDialog(std::string_view titleKey, std::string_view messageKey) {
    engine::Log::Info("Data refresh: " + std::string(titleKey) + " / " + std::string(messageKey));
}

void MRVGameManagerTables::StartDataRoutine(engine::Routine routine) {
    // This class is not a Component itself. The cast works across to a Component base of the
    // complete object, which is possible because the class has virtual functions. If there is no
    // such base, the routine is dropped and an error logged.
    if (auto* component = dynamic_cast<engine::Component*>(this)) {
        component->StartRoutine(std::move(routine));
        return;
    }
    engine::Log::Error("Data refresh watchdog has no scene object to run on");
}

}  // namespace morvane

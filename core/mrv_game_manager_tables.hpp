#pragma once
// The manager's level tables (built-in and adopted online copies), news items and the remote
// data refresh. MRVGameManager derives from this class; the tables are process-wide.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_types.hpp"
#include "engine/core/event.hpp"
#include "engine/core/routine.hpp"
#include "level/entity_level_data.hpp"

namespace morvane {

class MRVGameManagerTables {
public:
    using Param = Entity_LevelData::Param;
    using MapList = std::vector<LevelMap>;

    // Names the built-in tables are loaded under, and the names of the received tables.
    static constexpr std::string_view LEVEL_DATA_RESOURCE = "LevelData";
    static constexpr std::string_view ARCADE_LEVEL_DATA_RESOURCE = "ArcadeLevelData";
    static constexpr std::string_view ONLINE_LEVEL_DATA_NAME = "ChallengeData";
    static constexpr std::string_view ONLINE_ARCADE_DATA_NAME = "ArcadeData";
    // The arcade play order holds this many entries, so no arcade table may be longer.
    static constexpr int MAX_ARCADE_ROWS = 100;
    // The arcade order's wrap-around reaches back this many rows.
    static constexpr int MIN_ARCADE_ROWS = 4;
    static constexpr float DOWNLOAD_WAIT_LIMIT = 33.0f;

    virtual ~MRVGameManagerTables() = default;

    // ---- tables in use: the adopted online table when it has rows, else the built-in one ----
    static const std::vector<Param>& LevelDataList();
    static const std::vector<Param>& ArcadeLevelDataList();
    static const MapList& LevelMapData();
    static const MapList& ArcadeLevelMapData();

    // Loads "LevelData" and "ArcadeLevelData" from the resources and converts their maps. A
    // missing or bad table leaves that table empty, with an error line; false then.
    static bool LoadLevelTables();

    // Adoption of received tables: kept only when they have at least as many rows as the
    // built-in table and every row is sound; then they replace the earlier online table whole.
    static void MakeSpreadSheetMapData(const std::vector<Param>* rows);
    static void MakeSpreadSheetArcadeData(const std::vector<Param>* rows);
    static void MakeSpreadSheetMapData(const std::vector<Param>& rows) { MakeSpreadSheetMapData(&rows); }
    static void MakeSpreadSheetArcadeData(const std::vector<Param>& rows) { MakeSpreadSheetArcadeData(&rows); }

    // Checks a table and converts its maps; on a fault nothing is written to maps and the error
    // line names the table and the row.
    static bool ConvertTable(const std::vector<Param>& rows, bool arcade, std::string_view tableName, MapList& maps);

    // News items of the current language; none until received.
    static const std::optional<std::vector<MRVInformation>>& informations() { return informations_; }
    static void SetInformations(std::optional<std::vector<MRVInformation>> items) { informations_ = std::move(items); }

    // The release and debug documents of the remote spreadsheet service (settings).
    static const std::string& SPREADSHEET_ID();
    static const std::string& SPREADSHEET_ID_DEBUG();
    // The document to request: the debug one in the manager's debug mode ("DebugMode") or in a
    // development build.
    static std::string GetSpreadsheetID();
    static std::string GetSpreadsheetID(bool debugMode);

    // ---- remote data refresh ----
    bool isDataUpdating() const { return isDataUpdating_; }
    void SetIsDataUpdating(bool on) { isDataUpdating_ = on; }
    bool isDataUpdatingRequested() const { return isDataUpdatingRequested_; }
    void SetIsDataUpdatingRequested(bool on) { isDataUpdatingRequested_ = on; }

    // Requests all remote tables, once per run.
    void UpdateDataBackground();
    // Requests all remote tables and reports the outcome in a dialog (through WaitDownloadData).
    void UpdateDataManualy();
    // Watches a manual refresh: gives up with an error dialog after 33 s of scaled time.
    engine::Routine WaitDownloadData();

    // The remote-table parser as listener of the connector's replies.
    void SetSpreadSheetCallBack();
    void DeleteSpreadSheetCallBack();

    // Back to the state at start-up: no tables, nothing adopted (tests).
    static void ResetTables();

    // The built-in tables as loaded.
    static inline Entity_LevelData levelDataSheet;
    static inline Entity_LevelData arcadeLevelDataSheet;

protected:
    // Shows one of the refresh dialogs: the localized title and message of the two keys.
    virtual void ShowDataDialog(std::string_view titleKey, std::string_view messageKey);
    // Starts a routine on the manager's scene object.
    virtual void StartDataRoutine(engine::Routine routine);

private:
    static inline MapList levelMapData_;
    static inline MapList arcadeLevelMapData_;
    static inline std::optional<std::vector<Param>> levelDataListOnline_;
    static inline std::optional<std::vector<Param>> arcadeLevelDataListOnline_;
    static inline std::optional<MapList> levelMapDataOnline_;
    static inline std::optional<MapList> arcadeLevelMapDataOnline_;
    static inline std::optional<std::vector<MRVInformation>> informations_;

    bool isDataUpdating_ = false;
    bool isDataUpdatingRequested_ = false;
    engine::Connection spreadSheetCallback_;
};

}  // namespace morvane

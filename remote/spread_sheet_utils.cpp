/*
 * Starts requests for remote tables and routes the unpacked replies into the game. ParseData
 * passes tables on by name, and HandleTable decodes the level tables and the news table of the
 * current language and gives them to the manager. Tables with other names are passed over without
 * a message. A table that fails to decode is logged and dropped, and the remaining ones are still
 * handled.
 */
#include "remote/spread_sheet_utils.hpp"

#include "core/mrv_game_manager.hpp"
#include "engine/core/log.hpp"
#include "localization/localization_data.hpp"
#include "remote/spread_sheet_json_helper.hpp"

namespace morvane {
namespace {

void Rejected(const std::string& table, const std::string& why) {
    engine::Log::Error("Remote table \"" + table + "\" rejected: " + why);
}

// Without localization data the answer is false, which selects the English news table.
bool IsJapanese() {
    const auto* data = AutoLocalization::LocalizationData::Entity();
    return data && data->CurrentLanguage() == AutoLocalization::AvailableLanguage::Japanese;
}

}  // namespace

bool SpreadSheetUtils::GetAllTables(bool runtime) {
    engine::Log::Info("<color=yellow>Retrieving all data tables from the Cloud.</color>");
    return RemoteTableRequests::GetAllTables(runtime);
}

bool SpreadSheetUtils::GetTable(const std::string& table, bool runtime) {
    engine::Log::Info("<color=yellow>Retrieving all players from the Cloud.</color>");
    return RemoteTableRequests::GetTable(table, runtime);
}

void SpreadSheetUtils::HandleTable(const std::string& name, const std::string& json) {
    std::string why;
    if (name == MAP_DATA_TABLE || name == ARCADE_DATA_TABLE) {
        const auto rows = SpreadSheetJsonHelper::JsonArray<Entity_LevelData::Param>(json, &why);
        // Leaving here means the manager is not called, so a rejected table replaces nothing.
        if (!rows) return Rejected(name, why);
        if (name == MAP_DATA_TABLE) MRVGameManager::MakeSpreadSheetMapData(*rows);
        else MRVGameManager::MakeSpreadSheetArcadeData(*rows);
        return;
    }
    if (name == (IsJapanese() ? INFORMATION_TABLE_JP : INFORMATION_TABLE_EN)) {
        auto items = SpreadSheetJsonHelper::JsonArray<MRVInformation>(json, &why);
        if (!items) return Rejected(name, why);
        MRVGameManager::SetInformations(std::move(*items));
    }
}

void SpreadSheetUtils::ParseData(RemoteTableQuery query, const std::vector<std::string>& objTypeNames,
                                 const std::vector<std::string>& jsonData) {
    if (query == RemoteTableQuery::getAllTables) {
        std::string message = "<color=yellow>All data tables retrieved from the cloud.\n</color>";
        // Names and texts are paired by index, so the loop stops at the end of the shorter list.
        for (size_t i = 0; i < objTypeNames.size() && i < jsonData.size(); ++i) {
            message += "<color=blue>Table Name: " + objTypeNames[i] + "</color>\n" + jsonData[i] + "\n";
            HandleTable(objTypeNames[i], jsonData[i]);
        }
        // The message repeats the raw table texts, so it goes through Masked before it is logged.
        engine::Log::Info(RemoteTableRequests::Masked(std::move(message)));
    } else if (query == RemoteTableQuery::getTable && !objTypeNames.empty() && !jsonData.empty()) {
        HandleTable(objTypeNames[0], jsonData[0]);
    }
    // This stands outside the branches, so replies to other queries, empty lists and rejected
    // tables also end the updating state.
    if (MRVGameManager* m = MRVGameManager::Instance()) m->SetIsDataUpdating(false);
}

}  // namespace morvane

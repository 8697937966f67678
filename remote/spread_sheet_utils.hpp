#pragma once
// The game's side of the remote spreadsheet service: starts the request for all tables and, as
// the listener of the connector's processed replies, hands the level tables to the manager for
// adoption and keeps the news items of the current language. Every handled reply ends the refresh.
#include <string>
#include <vector>

#include "remote/remote_table_requests.hpp"

namespace morvane {

class SpreadSheetUtils {
public:
    static inline const std::string MAP_DATA_TABLE = "ChallengeData";
    static inline const std::string ARCADE_DATA_TABLE = "ArcadeData";
    static inline const std::string INFORMATION_TABLE_JP = "InformationJP_AN";
    static inline const std::string INFORMATION_TABLE_EN = "InformationEN_AN";

    // Hands the request for all tables on; false when it could not be handed on.
    static bool GetAllTables(bool runtime);
    static bool GetTable(const std::string& table, bool runtime);
    static void ParseData(RemoteTableQuery query, const std::vector<std::string>& objTypeNames,
                          const std::vector<std::string>& jsonData);

private:
    static void HandleTable(const std::string& name, const std::string& json);
};

}  // namespace morvane

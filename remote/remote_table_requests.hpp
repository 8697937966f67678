#pragma once
// The client side of the remote spreadsheet service: the request forms, the reading and
// classification of replies, and the events that hand the unpacked tables to their listeners.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/net/http_request.hpp"

namespace morvane {

// The value's name is sent as the form field "action".
enum class RemoteTableQuery { createObject = 0, createTable = 1, getObjects = 2, getTable = 3, getAllTables = 4,
                              updateObjects = 5, deleteObjects = 6 };
std::string_view ToString(RemoteTableQuery query);

using RemoteTableForm = engine::HttpForm;

class RemoteTableRequests {
public:
    using CallBackEventProcessed =
        engine::Event<RemoteTableQuery, const std::vector<std::string>&, const std::vector<std::string>&>;
    using CallBackEventRaw = engine::Event<const std::string&>;

    // Reply markers: a reply is recognised by the marker at its start.
    static constexpr std::string_view MSG_OBJ_CREATED_OK = "OBJ_CREATED_OK";
    static constexpr std::string_view MSG_TBL_CREATED_OK = "TBL_CREATED_OK";
    static constexpr std::string_view MSG_OBJ_DATA = "OBJ_DATA";
    static constexpr std::string_view MSG_TBL_DATA = "TBL_DATA";
    static constexpr std::string_view MSG_TBLS_DATA = "TBLS_DATA";
    static constexpr std::string_view MSG_OBJ_UPDT = "OBJ_UPT_OK";
    static constexpr std::string_view MSG_OBJ_DEL = "OBJ_DEL_OK";
    static constexpr std::string_view MSG_MISS_PARAM = "MISSING_PARAM";
    static constexpr std::string_view MSG_TIME_OUT = "TIME_OUT";
    static constexpr std::string_view MSG_BAD_PASS = "PASS_ERROR";
    static constexpr std::string_view MSG_CONN_ERR = "CONN_ERROR";
    // Table framing inside data replies.
    static constexpr std::string_view TYPE_STRT = "TYPE_";
    static constexpr std::string_view TYPE_END = "_ENDTYPE\n";

    // true: every status text is written to the log.
    static inline bool debugMode = true;
    static inline std::string currentStatus;
    // Raised for every reply that carries data (names[i] belongs to jsons[i]).
    static inline CallBackEventProcessed processedResponseCallback;
    // Raised with the marker or text of every reply that carries no data.
    static inline CallBackEventRaw rawResponseCallback;

    // Each builder hands its form to the connector; false when it was not handed on (runtime false,
    // or no connector could be made).
    static bool GetAllTables(bool runtime);
    static bool GetTable(const std::string& tableTypeName, bool runtime);
    static bool CreateObject(RemoteTableForm fields, const std::string& objTypeName, bool runtime);
    static bool CreateObject(const std::string& jsonObject, const std::string& objTypeName, bool runtime);
    static bool CreateTable(const std::vector<std::string>& headers, const std::string& tableTypeName, bool runtime);
    static bool GetObjectsByField(const std::string& objTypeName, const std::string& searchFieldName,
                                  const std::string& searchValue, bool runtime);
    static bool UpdateObjects(const std::string& objTypeName, const std::string& searchFieldName,
                              const std::string& searchValue, const std::string& fieldNameToUpdate,
                              const std::string& updateValue, bool runtime);
    static bool DeleteObjects(const std::string& objTypeName, const std::string& searchFieldName,
                              const std::string& searchValue, bool runtime);

    // Classifies a reply; time is the request's elapsed time in seconds.
    static void ProcessResponse(std::string response, float time);
    // Splits a data reply and raises processedResponseCallback; a malformed one is rejected with
    // one error line and raises nothing.
    static bool UnpackJson(const std::string& response);
    static void UpdateStatus(const std::string& status);

    // A text that must never reach a status or log line (the service password): every occurrence,
    // as given and as sent in a form body, is masked. Empty: nothing is masked.
    static void SetSecret(const std::string& secret);
    static std::string Masked(std::string text);

private:
    static bool SendRequest(RemoteTableForm form, bool runtime);
    static inline std::vector<std::string> secrets_;
};

}  // namespace morvane

/*
 * Builds the forms for the table actions and interprets the replies. Each builder hands its form
 * through SendRequest to the connector, whose routine later calls ProcessResponse with the reply
 * or an error marker. Table data goes through UnpackJson to processedResponseCallback, other
 * replies go to rawResponseCallback, and a malformed data reply reaches neither. Status texts are
 * masked with the secrets that the connector sets before it announces a request.
 */
#include "remote/remote_table_requests.hpp"

#include "core/mrv_game_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "remote/remote_table_connector.hpp"

namespace morvane {
namespace {

// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The status text of a marker (exact match); nothing for any other text.
const char* MarkerStatus(std::string_view marker) {
    using R = RemoteTableRequests;
    if (marker == R::MSG_OBJ_CREATED_OK) return "Object saved correctly.";
    if (marker == R::MSG_TBL_CREATED_OK) return "Worksheet table created correctly.";
    if (marker == R::MSG_OBJ_DATA) return "Object data received correctly.";
    if (marker == R::MSG_TBL_DATA) return "Table data received correctly.";
    if (marker == R::MSG_TBLS_DATA) return "All DB data received correctly.";
    if (marker == R::MSG_OBJ_UPDT) return "Object updated correctly.";
    if (marker == R::MSG_OBJ_DEL) return "Object deleted from DB.";
    if (marker == R::MSG_MISS_PARAM) return "Parsing Error: Missing parameters.";
    if (marker == R::MSG_TIME_OUT)
        return "Operation timed out, connection aborted. Check your internet connection and try again.";
    if (marker == R::MSG_BAD_PASS) return "Error: password incorrect.";
    return nullptr;
}

void Malformed(std::string_view why) { engine::Log::Error("Remote tables: malformed reply rejected: " + std::string(why)); }

}  // namespace

std::string_view ToString(RemoteTableQuery query) {
    switch (query) {
        case RemoteTableQuery::createObject: return "createObject";
        case RemoteTableQuery::createTable: return "createTable";
        case RemoteTableQuery::getObjects: return "getObjects";
        case RemoteTableQuery::getTable: return "getTable";
        case RemoteTableQuery::getAllTables: return "getAllTables";
        case RemoteTableQuery::updateObjects: return "updateObjects";
        case RemoteTableQuery::deleteObjects: return "deleteObjects";
    }
    // Reached only by a value outside the enumerators, for example from a cast.
    return "";
}

// ---- request builders ----
bool RemoteTableRequests::GetAllTables(bool runtime) {
    return SendRequest({{"action", std::string(ToString(RemoteTableQuery::getAllTables))}}, runtime);
}

bool RemoteTableRequests::GetTable(const std::string& tableTypeName, bool runtime) {
    return SendRequest({{"action", std::string(ToString(RemoteTableQuery::getTable))}, {"type", tableTypeName}},
                       runtime);
}

bool RemoteTableRequests::CreateObject(RemoteTableForm fields, const std::string& objTypeName, bool runtime) {
    // The caller's fields stay in front; the three control entries are appended after them.
    fields.push_back({"action", std::string(ToString(RemoteTableQuery::createObject))});
    fields.push_back({"isJson", "false"});
    fields.push_back({"type", objTypeName});
    return SendRequest(std::move(fields), runtime);
}

bool RemoteTableRequests::CreateObject(const std::string& jsonObject, const std::string& objTypeName, bool runtime) {
    // Unlike the overload with separate fields, the object travels as one string under "jsonData",
    // and "isJson" tells the two forms apart.
    return SendRequest({{"action", std::string(ToString(RemoteTableQuery::createObject))},
                        {"isJson", "true"},
                        {"type", objTypeName},
                        {"jsonData", jsonObject}},
                       runtime);
}

bool RemoteTableRequests::CreateTable(const std::vector<std::string>& headers, const std::string& tableTypeName,
                                      bool runtime) {
    RemoteTableForm form{{"action", std::string(ToString(RemoteTableQuery::createTable))},
                         {"type", tableTypeName},
                         {"num", std::to_string(headers.size())}};
    // Headers "name" and "hp" give num=2, field0=name and field1=hp. An empty list sends num=0 and
    // no field entries.
    for (size_t i = 0; i < headers.size(); ++i) form.push_back({"field" + std::to_string(i), headers[i]});
    return SendRequest(std::move(form), runtime);
}

bool RemoteTableRequests::GetObjectsByField(const std::string& objTypeName, const std::string& searchFieldName,
                                            const std::string& searchValue, bool runtime) {
    // The field name is itself a key here: searching "id" for "7" sends id=7 and search=id.
    // DeleteObjects uses the same shape.
    return SendRequest({{"action", std::string(ToString(RemoteTableQuery::getObjects))},
                        {"type", objTypeName},
                        {searchFieldName, searchValue},
                        {"search", searchFieldName}},
                       runtime);
}

bool RemoteTableRequests::UpdateObjects(const std::string& objTypeName, const std::string& searchFieldName,
                                        const std::string& searchValue, const std::string& fieldNameToUpdate,
                                        const std::string& updateValue, bool runtime) {
    // Here the field names travel as values under fixed keys, because the form carries two pairs:
    // the one to search for and the one to write.
    return SendRequest({{"action", std::string(ToString(RemoteTableQuery::updateObjects))},
                        {"type", objTypeName},
                        {"searchField", searchFieldName},
                        {"searchValue", searchValue},
                        {"updtField", fieldNameToUpdate},
                        {"updtValue", updateValue}},
                       runtime);
}

bool RemoteTableRequests::DeleteObjects(const std::string& objTypeName, const std::string& searchFieldName,
                                        const std::string& searchValue, bool runtime) {
    return SendRequest({{"action", std::string(ToString(RemoteTableQuery::deleteObjects))},
                        {"type", objTypeName},
                        {searchFieldName, searchValue},
                        {"search", searchFieldName}},
                       runtime);
}

bool RemoteTableRequests::SendRequest(RemoteTableForm form, bool runtime) {
    // False means that nothing was handed to the connector. True does not promise a sent request,
    // since CreateRequest can still refuse the address or the password.
    if (!runtime) return false;
    RemoteTableConnector* connector = RemoteTableConnector::Instance();
    if (!connector) return false;
    connector->CreateRequest(std::move(form));
    return true;
}

// ---- replies ----
void RemoteTableRequests::ProcessResponse(std::string response, float time) {
    // Reduces the reply to its bare marker, turns that into a status and then notifies. For table
    // data, processedResponseCallback has already run inside UnpackJson before the status changes.
    bool data = false;
    bool malformed = false;
    for (std::string_view marker : {MSG_OBJ_DATA, MSG_TBL_DATA, MSG_TBLS_DATA}) {
        if (!StartsWith(response, marker)) continue;
        malformed = !UnpackJson(response);
        // MarkerStatus compares whole texts, so the payload must be cut off once it is unpacked.
        response = std::string(marker);
        data = true;
    }
    if (StartsWith(response, MSG_BAD_PASS)) response = std::string(MSG_BAD_PASS);
    std::string errorText = "Undefined connection error.";
    if (StartsWith(response, MSG_CONN_ERR)) {
        // The detail after the marker goes into the status only; the raw callback receives the
        // bare marker.
        errorText = response.substr(MSG_CONN_ERR.size());
        response = std::string(MSG_CONN_ERR);
    }
    std::string status;
    // Tested first, because the response is now a bare data marker that would otherwise be
    // announced as received correctly.
    if (malformed) status = "Malformed server response rejected.";
    else if (response == MSG_CONN_ERR) status = errorText;
    else if (const char* text = MarkerStatus(response)) status = text;
    else status = "Undefined server response: \n" + response;
    UpdateStatus(status + " Time: " + engine::math::FloatToString(time));
    if (malformed) {
        // Nothing else will end the refresh for an unusable reply.
        if (MRVGameManager* m = MRVGameManager::Instance()) m->SetIsDataUpdating(false);
        return;
    }
    // An unrecognised reply arrives here with its full text.
    if (!data) rawResponseCallback.Invoke(response);
}

// Splits a data reply into parallel lists, where names[i] belongs to jsons[i], and invokes the
// callback only when the whole reply has been split. The JSON itself is not parsed or checked
// here.
bool RemoteTableRequests::UnpackJson(const std::string& response) {
    std::vector<std::string> names;
    std::vector<std::string> jsons;
    RemoteTableQuery query = RemoteTableQuery::getObjects;
    const std::string_view text = response;
    const bool single = StartsWith(text, MSG_OBJ_DATA) || StartsWith(text, MSG_TBL_DATA);
    const std::string_view marker = StartsWith(text, MSG_OBJ_DATA)  ? MSG_OBJ_DATA
                                    : StartsWith(text, MSG_TBL_DATA) ? MSG_TBL_DATA
                                    : StartsWith(text, MSG_TBLS_DATA) ? MSG_TBLS_DATA
                                                                      : std::string_view{};
    if (marker.empty()) {
        Malformed("no data marker");
        return false;
    }
    // One separator character must follow the marker; it is skipped whatever it is. If nothing
    // comes after it, a single-table reply fails below for lack of a name end, while an all-tables
    // reply delivers empty lists.
    if (text.size() < marker.size() + 1) {
        Malformed("nothing follows the marker " + std::string(marker));
        return false;
    }
    const std::string_view rest = text.substr(marker.size() + 1);
    if (single) {
        if (marker == MSG_TBL_DATA) query = RemoteTableQuery::getTable;
        // With "Hero_ENDTYPE{...}" the name is "Hero" and the JSON is "{...}".
        const size_t end = rest.find(TYPE_END);
        if (end == std::string_view::npos) {
            Malformed("the table name is not closed by _ENDTYPE");
            return false;
        }
        names.emplace_back(rest.substr(0, end));
        jsons.emplace_back(rest.substr(end + TYPE_END.size()));
    } else {
        query = RemoteTableQuery::getAllTables;
        size_t start = 0;
        // Cuts the text at each TYPE_STRT. When the last piece has been taken, next is the text's
        // length, so start moves past the end and the loop stops.
        while (start <= rest.size()) {
            size_t next = rest.find(TYPE_STRT, start);
            if (next == std::string_view::npos) next = rest.size();
            const std::string_view piece = rest.substr(start, next - start);
            start = next + TYPE_STRT.size();
            // Text that begins with TYPE_STRT yields an empty first piece, which is not a table.
            if (piece.empty()) continue;
            const size_t end = piece.find(TYPE_END);
            if (end == std::string_view::npos) {
                // The number counts from 0, so the first table is table 0. Returning here also
                // discards the tables already split.
                Malformed("table " + std::to_string(names.size()) + " has no _ENDTYPE after its name");
                return false;
            }
            const std::string_view json = piece.substr(end + TYPE_END.size());
            names.emplace_back(piece.substr(0, end));
            // Without a second TYPE_END, find gives npos and substr keeps the whole rest.
            jsons.emplace_back(json.substr(0, json.find(TYPE_END)));  // further parts are dropped
        }
    }
    processedResponseCallback.Invoke(query, names, jsons);
    return true;
}

void RemoteTableRequests::UpdateStatus(const std::string& status) {
    // Masked before it is stored, so currentStatus and the log line carry the same text whether or
    // not debugMode is on.
    currentStatus = Masked(status);
    if (debugMode) engine::Log::Info(currentStatus);
}

void RemoteTableRequests::SetSecret(const std::string& secret) {
    // Cleared first, so an earlier password is no longer masked after a change.
    secrets_.clear();
    // An empty entry must stay out of the list: it would match at every position, and Masked would
    // insert masks without end.
    if (secret.empty()) return;
    secrets_.push_back(secret);
    // The form body carries it percent-encoded; "x=" is cut off again.
    std::string encoded = engine::HttpRequest::EncodeForm({{"x", secret}}).substr(2);
    // A password such as "a&b" is listed in both spellings, plain and encoded; one that encoding
    // leaves unchanged needs a single entry.
    if (encoded != secret) secrets_.push_back(std::move(encoded));
}

std::string RemoteTableRequests::Masked(std::string text) {
    static constexpr std::string_view MASK = "****";
    // The search resumes after the inserted mask: with the secret "abc", "abc-abc" becomes
    // "****-****". Resuming at the mask itself would never finish for a secret such as "*".
    for (const std::string& secret : secrets_)
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + MASK.size()))
            text.replace(at, secret.size(), MASK);
    return text;
}

}  // namespace morvane

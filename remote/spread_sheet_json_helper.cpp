/*
 * Parses a JSON array text into typed records. Wrap puts the text under the key "array", and Fill
 * parses that object and passes each row to the ReadRecord overload for its type. The first bad
 * row ends the whole conversion with its row number in the reason, so a caller gets the full list
 * or none of it.
 */
#include "remote/spread_sheet_json_helper.hpp"

#include <nlohmann/json.hpp>

namespace morvane {

std::string SpreadSheetJsonHelper::Wrap(std::string_view json) {
    std::string text = "{ \"array\": ";
    text.reserve(text.size() + json.size() + 1);
    text += json;
    text += '}';
    return text;
}

template <class T>
bool SpreadSheetJsonHelper::Fill(const std::string& wrapped, std::vector<T>& out, std::string& error) {
    // The false argument turns parse exceptions off, so bad input comes back as a discarded value.
    // An empty text fails here too, because its wrapped form has no value after the key.
    const nlohmann::json j = nlohmann::json::parse(wrapped, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON text (or not UTF-8)";
        return false;
    }
    const auto it = j.find("array");
    if (!j.is_object() || it == j.end() || !it->is_array()) {
        error = "not a JSON array";
        return false;
    }
    std::vector<T> rows;
    rows.reserve(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
        T record{};
        std::string why;
        if (!ReadRecord((*it)[i], record, why)) {
            error = "row " + std::to_string(i) + ": " + why;
            return false;
        }
        rows.push_back(std::move(record));
    }
    out = std::move(rows);
    return true;
}

// Fill's body is visible only in this file, so each record type passed to JsonArray elsewhere
// needs its own instantiation here.
template bool SpreadSheetJsonHelper::Fill(const std::string&, std::vector<MRVInformation>&, std::string&);
template bool SpreadSheetJsonHelper::Fill(const std::string&, std::vector<Entity_LevelData::Param>&, std::string&);

bool SpreadSheetJsonHelper::ReadRecord(const nlohmann::json& j, Entity_LevelData::Param& out, std::string& error) {
    return Entity_LevelData::ParamFromJson(j, out, error);
}

bool SpreadSheetJsonHelper::ReadRecord(const nlohmann::json& j, MRVInformation& out, std::string& error) {
    if (!j.is_object()) {
        error = "not an object";
        return false;
    }
    MRVInformation info;
    for (auto [name, field] : {std::pair{"title", &info.title}, {"message", &info.message}, {"url", &info.url}}) {
        const auto it = j.find(name);
        // A null counts as an absent key, so the field keeps its default.
        if (it == j.end() || it->is_null()) continue;
        if (!it->is_string()) {
            error = std::string("field \"") + name + "\" has a value of the wrong type";
            return false;
        }
        *field = it->get<std::string>();
    }
    out = std::move(info);
    return true;
}

}  // namespace morvane

#pragma once
// Turns a JSON array text into records with the JSON mapper: records are filled by field name,
// keys that name no field are ignored and fields without a key keep their defaults. A text that
// is not an array of such records gives nothing, with the reason.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/app_types.hpp"
#include "level/entity_level_data.hpp"

namespace morvane {

class SpreadSheetJsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> array;
    };

    template <class T>
    static std::optional<std::vector<T>> JsonArray(std::string_view json, std::string* error = nullptr) {
        Wrapper<T> wrapper;
        std::string why;
        if (!Fill(Wrap(json), wrapper.array, why)) {
            if (error) *error = why;
            return std::nullopt;
        }
        return std::move(wrapper.array);
    }

    // One record from one JSON object; false with the reason when a field has the wrong type.
    static bool ReadRecord(const nlohmann::json& j, MRVInformation& out, std::string& error);
    static bool ReadRecord(const nlohmann::json& j, Entity_LevelData::Param& out, std::string& error);

private:
    static std::string Wrap(std::string_view json);
    template <class T>
    static bool Fill(const std::string& wrapped, std::vector<T>& out, std::string& error);
};

}  // namespace morvane

#pragma once
// Data assets under resources/, loaded by path ("LevelData" finds "LevelData.json").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Resources {
public:
    // The folder: $HOPLARK_RESOURCES, else "resources" beside the executable, else the source tree's.
    static const std::string& Root();
    static void SetRoot(std::string root);
    // The file at path, or at path with ".json" or ".txt" added; nothing when missing.
    static std::optional<std::string> FindPath(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
    // Nothing when missing or not valid JSON (an error line names the file).
    static std::optional<nlohmann::json> LoadJson(std::string_view path);

    // Every data asset of a type under a folder ("" is the root) and its subfolders: the JSON
    // files whose top-level "assetType" names the type, in path order. The name is the file
    // name without its extension.
    struct Asset {
        std::string name;
        std::string path;
        nlohmann::json data;
    };
    static std::vector<Asset> LoadAllOfType(std::string_view typeName, std::string_view folder = "");
};

}  // namespace engine

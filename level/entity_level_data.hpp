#pragma once
// Level rows and the level-table asset. The field names are the keys of the shipped table files
// and of the remote rows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace morvane {

// A row's map as integers (block kind numbers); none for an arcade row without a fixed map.
using LevelMap = std::optional<std::vector<int>>;

class Entity_LevelData {
public:
    struct Param {
        int32_t level = 0;
        int32_t playerX = 0;
        int32_t playerZ = 0;
        int32_t stageInit = 0;
        bool onRock = false;
        int32_t initialBlock = 0;
        bool isDropBlock = false;
        float crystalRate = 0;
        float blockRate = 0;
        int32_t enemyMax = 0;
        int32_t enemyRobot = 0;
        int32_t enemyTengu = 0;
        int32_t EnemyThief = 0;
        int32_t EnemyCrystal = 0;
        int32_t EnemyRed = 0;
        int32_t EnemyKnight = 0;
        bool isArrowMap = false;
        int32_t thema = 0;
        int32_t blockStrong = 0;
        float blockRock = 0;
        float blockMagma = 0;
        float blockIce = 0;
        float blockTree = 0;
        float blockDryTree = 0;
        float blockBarrel = 0;
        float blockStump = 0;
        float blockBox = 0;
        float blockEnemy = 0;
        float blockWarpIn = 0;
        float blockWarpOut = 0;
        float canon = 0;
        std::string mapData;  // empty: no map string

        // Every field but mapData, so copying a row into the level model allocates nothing.
        void CopyFieldsFrom(const Param& o);
    };

    std::vector<Param> param;

    // Fills a row by field name: unknown keys are ignored, missing keys keep their defaults. A key
    // whose value has the wrong type fails with a message naming the field.
    static bool ParamFromJson(const nlohmann::json& j, Param& out, std::string& error);
    // A JSON array of rows, or an object whose "param" is one. Fails naming the first bad row.
    static bool RowsFromJson(const nlohmann::json& j, std::vector<Param>& out, std::string& error);
    static nlohmann::json ParamToJson(const Param& p);
};

// Splits a map string at every comma and converts each piece as a decimal integer (white space
// around it and a leading sign allowed). Nothing when a piece is not an integer.
std::optional<std::vector<int>> ConvertMapString(std::string_view text);

}  // namespace morvane

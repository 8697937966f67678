/*
 * Converts level rows between JSON and Param, and map strings into integers. ForEachField holds
 * the one list of key names and members that both ParamFromJson and ParamToJson run through, and
 * the type of each member selects the ReadField overload. RowsFromJson applies ParamFromJson to
 * each row in turn. Both parsers build their result in a local and move it to the output only on
 * success, so a failed call leaves the output as it was and sets the error text.
 */
#include "level/entity_level_data.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace morvane {

// A new field has to be added here as well as in ForEachField, or a copied row would keep the
// target's old value. The target's mapData is left untouched.
void Entity_LevelData::Param::CopyFieldsFrom(const Param& o) {
    level = o.level;
    playerX = o.playerX;
    playerZ = o.playerZ;
    stageInit = o.stageInit;
    onRock = o.onRock;
    initialBlock = o.initialBlock;
    isDropBlock = o.isDropBlock;
    crystalRate = o.crystalRate;
    blockRate = o.blockRate;
    enemyMax = o.enemyMax;
    enemyRobot = o.enemyRobot;
    enemyTengu = o.enemyTengu;
    EnemyThief = o.EnemyThief;
    EnemyCrystal = o.EnemyCrystal;
    EnemyRed = o.EnemyRed;
    EnemyKnight = o.EnemyKnight;
    isArrowMap = o.isArrowMap;
    thema = o.thema;
    blockStrong = o.blockStrong;
    blockRock = o.blockRock;
    blockMagma = o.blockMagma;
    blockIce = o.blockIce;
    blockTree = o.blockTree;
    blockDryTree = o.blockDryTree;
    blockBarrel = o.blockBarrel;
    blockStump = o.blockStump;
    blockBox = o.blockBox;
    blockEnemy = o.blockEnemy;
    blockWarpIn = o.blockWarpIn;
    blockWarpOut = o.blockWarpOut;
    canon = o.canon;
}

namespace {

using json = nlohmann::json;

bool ReadInt(const json& v, int32_t& out) {
    if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        // A number such as 3000000000 is refused instead of being cut down to 32 bits.
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return false;
        out = static_cast<int32_t>(n);
        return true;
    }
    if (v.is_number_float()) {  // 3.0 reads as 3; 2.5 is not an integer
        const double d = v.get<double>();
        // The range is tested before the cast because converting an out-of-range double to an
        // integer is undefined behaviour.
        if (d != std::floor(d) || d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
            return false;
        out = static_cast<int32_t>(d);
        return true;
    }
    return false;
}
bool ReadFloat(const json& v, float& out) {
    // Integers pass too, so a rate written as 1 reads as 1.0.
    if (!v.is_number()) return false;
    out = v.get<float>();
    return true;
}
bool ReadBool(const json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}
bool ReadString(const json& v, std::string& out) {
    // A null counts as an empty string, which for mapData means that there is no map string.
    if (v.is_null()) {
        out.clear();
        return true;
    }
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

// The fields in row order, each with its reader and writer.
template <class F>
void ForEachField(Entity_LevelData::Param& p, F&& f) {
    // Keys are matched exactly, including the mixed capitals: enemyTengu but EnemyThief.
    f("level", p.level);
    f("playerX", p.playerX);
    f("playerZ", p.playerZ);
    f("stageInit", p.stageInit);
    f("onRock", p.onRock);
    f("initialBlock", p.initialBlock);
    f("isDropBlock", p.isDropBlock);
    f("crystalRate", p.crystalRate);
    f("blockRate", p.blockRate);
    f("enemyMax", p.enemyMax);
    f("enemyRobot", p.enemyRobot);
    f("enemyTengu", p.enemyTengu);
    f("EnemyThief", p.EnemyThief);
    f("EnemyCrystal", p.EnemyCrystal);
    f("EnemyRed", p.EnemyRed);
    f("EnemyKnight", p.EnemyKnight);
    f("isArrowMap", p.isArrowMap);
    f("thema", p.thema);
    f("blockStrong", p.blockStrong);
    f("blockRock", p.blockRock);
    f("blockMagma", p.blockMagma);
    f("blockIce", p.blockIce);
    f("blockTree", p.blockTree);
    f("blockDryTree", p.blockDryTree);
    f("blockBarrel", p.blockBarrel);
    f("blockStump", p.blockStump);
    f("blockBox", p.blockBox);
    f("blockEnemy", p.blockEnemy);
    f("blockWarpIn", p.blockWarpIn);
    f("blockWarpOut", p.blockWarpOut);
    f("canon", p.canon);
    f("mapData", p.mapData);
}

// The outputs are non-const references, so a member binds only to the overload of its exact type.
// A field of a new type fails to compile until it gets a reader here.
bool ReadField(const json& v, int32_t& out) { return ReadInt(v, out); }
bool ReadField(const json& v, float& out) { return ReadFloat(v, out); }
bool ReadField(const json& v, bool& out) { return ReadBool(v, out); }
bool ReadField(const json& v, std::string& out) { return ReadString(v, out); }

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

bool Entity_LevelData::ParamFromJson(const json& j, Param& out, std::string& error) {
    if (!j.is_object()) {
        error = "not an object";
        return false;
    }
    Param p;
    bool ok = true;
    ForEachField(p, [&](const char* name, auto& field) {
        // ForEachField cannot be stopped early, so after a failure the remaining calls do nothing
        // and the first error message survives.
        if (!ok) return;
        auto it = j.find(name);
        if (it == j.end()) return;
        if (!ReadField(*it, field)) {
            ok = false;
            error = std::string("field \"") + name + "\" has a value of the wrong type";
        }
    });
    if (ok) out = std::move(p);
    return ok;
}

bool Entity_LevelData::RowsFromJson(const json& j, std::vector<Param>& out, std::string& error) {
    const json* rows = &j;
    if (j.is_object()) {
        auto it = j.find("param");
        if (it == j.end()) {
            error = "no \"param\" list";
            return false;
        }
        rows = &*it;
    }
    if (!rows->is_array()) {
        error = "the rows are not a list";
        return false;
    }
    std::vector<Param> result;
    result.reserve(rows->size());
    for (size_t i = 0; i < rows->size(); ++i) {
        Param p;
        std::string why;
        if (!ParamFromJson((*rows)[i], p, why)) {
            // Rows are counted from 0, so a fault in the second row is reported as "row 1: ...".
            error = "row " + std::to_string(i) + ": " + why;
            return false;
        }
        result.push_back(std::move(p));
    }
    out = std::move(result);
    return true;
}

json Entity_LevelData::ParamToJson(const Param& p) {
    json j = json::object();
    // ForEachField takes a mutable row, hence the copy.
    Param copy = p;
    ForEachField(copy, [&](const char* name, auto& field) { j[name] = field; });
    return j;
}

// Works through the text piece by piece: " 3, -2" gives 3 and -2. An empty piece is an error, so
// "", "1,,2" and "1,2," all return nothing.
std::optional<std::vector<int>> ConvertMapString(std::string_view text) {
    std::vector<int> out;
    // Sized for single digits: "1,2,3" has 5 characters and reserves 3 places.
    out.reserve(text.size() / 2 + 1);
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        std::string_view piece = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        while (!piece.empty() && IsSpace(piece.front())) piece.remove_prefix(1);
        while (!piece.empty() && IsSpace(piece.back())) piece.remove_suffix(1);
        bool negative = false;
        if (!piece.empty() && (piece.front() == '+' || piece.front() == '-')) {
            negative = piece.front() == '-';
            piece.remove_prefix(1);
        }
        if (piece.empty()) return std::nullopt;
        int64_t value = 0;
        for (char c : piece) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
            // The limit is one above the largest int32_t so that the digits of -2147483648 get
            // through; the sign is applied below and the exact range checked then. Stopping here
            // also keeps a long run of digits from overflowing value.
            if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
        }
        if (negative) value = -value;
        if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
            return std::nullopt;
        out.push_back(static_cast<int>(value));
        // The end is tested after the piece has been converted, so the text behind the last comma
        // is included.
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace morvane

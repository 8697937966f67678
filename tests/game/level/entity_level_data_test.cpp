/*
 * Checks how level rows and their map strings are read from JSON, written back and copied. One
 * test turns comma-separated text into integer lists; the others pass rows through ParamFromJson,
 * ParamToJson and RowsFromJson and compare fields. A failed conversion shows as an empty optional
 * or as false with a message in the error string, so the failing cases look at the message as well
 * as the result.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "level/entity_level_data.hpp"

namespace {

using morvane::ConvertMapString;
using morvane::Entity_LevelData;
using Param = Entity_LevelData::Param;

TEST(MapString, ConvertsLikeTheStandardIntegerConversion) {
    struct Case {
        const char* text;
        std::optional<std::vector<int>> expected;
    };
    // One bad piece fails the whole string: "1,a" gives no list at all, not {1}. Blanks and tabs
    // around a number and a leading sign are accepted, a blank between digits is not, and
    // 2147483648, one past the largest 32-bit int, is refused instead of wrapping.
    const Case cases[] = {
        {"1,2,99", std::vector<int>{1, 2, 99}},
        {" 1 ,\t-2, +3 ", std::vector<int>{1, -2, 3}},
        {"0", std::vector<int>{0}},
        {"-2147483648,2147483647", std::vector<int>{INT32_MIN, INT32_MAX}},
        {"", std::nullopt},
        {"1,,2", std::nullopt},
        {"1,", std::nullopt},
        {"1,a", std::nullopt},
        {"1.5", std::nullopt},
        {"1 2", std::nullopt},
        {"+", std::nullopt},
        {"2147483648", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ConvertMapString(c.text), c.expected) << '"' << c.text << '"';
}

TEST(LevelRow, NewRowIsEmpty) {
    const Param p;
    EXPECT_EQ(p.level, 0);
    EXPECT_FALSE(p.isDropBlock);
    EXPECT_EQ(p.canon, 0.0f);
    EXPECT_TRUE(p.mapData.empty());
}

TEST(LevelRow, FilledByCaseSensitiveFieldNames) {
    const auto j = nlohmann::json::parse(R"({"level": 4, "EnemyThief": 2, "enemythief": 9, "enemyRobot": 3,
        "isDropBlock": true, "crystalRate": 1.5, "thema": 5, "canon": 7.25, "mapData": "1,2", "unknown": [1]})");
    Param p;
    std::string error;
    ASSERT_TRUE(Entity_LevelData::ParamFromJson(j, p, error)) << error;
    EXPECT_EQ(p.level, 4);
    // The key enemythief differs in case alone and counts as unknown, so its 9 does not replace
    // the 2.
    EXPECT_EQ(p.EnemyThief, 2);
    EXPECT_EQ(p.enemyRobot, 3);
    EXPECT_TRUE(p.isDropBlock);
    EXPECT_FLOAT_EQ(p.crystalRate, 1.5f);
    EXPECT_EQ(p.thema, 5);
    EXPECT_FLOAT_EQ(p.canon, 7.25f);
    EXPECT_EQ(p.mapData, "1,2");
    EXPECT_EQ(p.playerX, 0);  // missing keys keep their defaults
}

TEST(LevelRow, WrongValueTypeFailsNamingTheField) {
    // No value is bent to fit its field: 2.5 is not cut to 2, and 1 does not stand for true.
    for (const char* text : {R"({"level": "3"})", R"({"isDropBlock": 1})", R"({"playerX": 2.5})", R"({"mapData": 12})"}) {
        Param p;
        std::string error;
        EXPECT_FALSE(Entity_LevelData::ParamFromJson(nlohmann::json::parse(text), p, error)) << text;
        EXPECT_NE(error.find("field"), std::string::npos);
    }
    std::vector<Param> rows;
    std::string error;
    EXPECT_FALSE(Entity_LevelData::RowsFromJson(nlohmann::json::parse(R"([{"level": 1}, {"level": true}])"), rows, error));
    // Rows are counted from 0, so the wrong value in the second row is reported as row 1.
    EXPECT_NE(error.find("row 1"), std::string::npos) << error;
}

TEST(LevelRow, WrittenRowReadsBackAndCopyLeavesTheMap) {
    Param p;
    p.level = 7;
    p.EnemyKnight = 2;
    p.blockWarpOut = 3.5f;
    p.onRock = true;
    p.mapData = "1,2,3";
    Param q;
    std::string error;
    ASSERT_TRUE(Entity_LevelData::ParamFromJson(Entity_LevelData::ParamToJson(p), q, error));
    EXPECT_EQ(Entity_LevelData::ParamToJson(q), Entity_LevelData::ParamToJson(p));
    EXPECT_EQ(Entity_LevelData::ParamToJson(p).size(), 32u);

    // Every field but the map is copied: give each a distinct value first.
    nlohmann::json all = Entity_LevelData::ParamToJson(Param{});
    // Running numbers give each numeric field a different value, so a number copied into the wrong
    // field shows in the last comparison.
    int n = 1;
    for (auto& [key, value] : all.items()) {
        if (value.is_boolean()) value = true;
        else if (value.is_number()) value = n++;
    }
    all["mapData"] = "1";
    Param full;
    ASSERT_TRUE(Entity_LevelData::ParamFromJson(all, full, error));
    Param target;
    target.mapData = "keep";
    target.CopyFieldsFrom(full);
    EXPECT_EQ(target.mapData, "keep");
    // With the map set to the one in the expected row, the two rows can be compared whole.
    target.mapData = "1";
    EXPECT_EQ(Entity_LevelData::ParamToJson(target), all);
}

}  // namespace

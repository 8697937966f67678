// The manager's small helpers: colours, numbers, the log line, settings.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <locale>

#include "core/mrv_game_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/services/services.hpp"
#include "support/test_support.hpp"

namespace {

using morvane::MRVGameManager;

// 0x464657 splits into 0x46 = 70 for red, 0x46 = 70 for green and 0x57 = 87 for blue, each divided
// by 255. Alpha is 1 whatever the top byte holds: 0xFF and 0 there give the same colour.
TEST(ManagerHelpers, ToRGBColorTakesThreeBytesAndIgnoresTheTopOne) {
    const engine::Color c = MRVGameManager::ToRGBColor(0x464657);
    EXPECT_FLOAT_EQ(c.r, 70.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.g, 70.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 87.0f / 255.0f);
    EXPECT_EQ(c.a, 1.0f);
    EXPECT_EQ(MRVGameManager::ToRGBColor(0xFF464657u), c);
    EXPECT_EQ(MRVGameManager::ToRGBColor(0xFFFFFF), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(MRVGameManager::ToRGBColor(0), engine::Color(0, 0, 0, 1));
}

// A culture that groups by a given separator, in place of an installed locale.
struct Punct : std::numpunct<char> {
    // Each character of the grouping string is a group size, counted from the right, and the last
    // size repeats. "\3" is the character with value 3, not the digit.
    Punct(char sep, std::string grouping) : sep_(sep), grouping_(std::move(grouping)) {}
    char do_thousands_sep() const override { return sep_; }
    std::string do_grouping() const override { return grouping_; }
    char sep_;
    std::string grouping_;
};

// Changes the global locale, which the whole process shares. The old one is saved when the fixture
// is built and put back in the destructor, so it returns even when a test stops early.
class NumberFormat : public ::testing::Test {
protected:
    ~NumberFormat() override { std::locale::global(saved_); }
    void UseCulture(char sep, std::string grouping = "\3") {
        // The new locale owns the facet and deletes it with its last copy, so there is no delete
        // here.
        std::locale::global(std::locale(std::locale::classic(), new Punct(sep, std::move(grouping))));
    }
    std::locale saved_ = std::locale();
};

TEST_F(NumberFormat, GroupsDigitsByTheCulturesSeparatorWithoutDecimals) {
    UseCulture(',');
    struct Case {
        int64_t n;
        const char* text;
    };
    // 5000000000 does not fit in 32 bits, and INT64_MIN has no positive counterpart in 64 bits, so
    // formatting it by negating first would overflow. 999 and 1000 lie on either side of the first
    // separator.
    for (const Case& c : {Case{1234567, "1,234,567"}, Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"},
                          Case{-1234567, "-1,234,567"}, Case{5000000000LL, "5,000,000,000"},
                          Case{INT64_MIN, "-9,223,372,036,854,775,808"}})
        EXPECT_EQ(MRVGameManager::GetNumberToString(c.n), c.text) << c.n;
    EXPECT_EQ(MRVGameManager::GetNumberToString(int32_t{1234567}), "1,234,567");
    // Halves round away from zero: 2.5 gives 3, where rounding to even would give 2, and -1234.5
    // gives -1,235. Both values are exact in a float, so they are true ties.
    EXPECT_EQ(MRVGameManager::GetNumberToString(2.5f), "3");
    EXPECT_EQ(MRVGameManager::GetNumberToString(1234.4f), "1,234");
    EXPECT_EQ(MRVGameManager::GetNumberToString(-1234.5f), "-1,235");
    UseCulture('.');
    EXPECT_EQ(MRVGameManager::GetNumberToString(int64_t{1234567}), "1.234.567");
    UseCulture(',', "\3\2");  // groups of three, then of two
    // From the right: 789 takes the group of three, then 56, 34 and 12 take groups of two as the
    // last size repeats.
    EXPECT_EQ(MRVGameManager::GetNumberToString(int64_t{123456789}), "12,34,56,789");
}

TEST_F(NumberFormat, CLocaleFallsBackToCommaGroupsOfThree) {
    // The classic locale defines no grouping of its own, so the commas here come from the
    // formatter.
    std::locale::global(std::locale::classic());
    EXPECT_EQ(MRVGameManager::GetNumberToString(int64_t{1234567}), "1,234,567");
}

TEST(ManagerLog, LineNamesFileLineClassAndOperation) {
    const std::string line = MRVGameManager::FormatLogLine("/src/level/level_controller.cpp", 12,
                                                           "static void morvane::LevelController::InitLevel(int)", "x", true);
    // "yyyy/MM/dd HH:mm:ss.fff", then the rest with nothing between the parts.
    const std::string shape = "0000/00/00 00:00:00.000";
    ASSERT_GT(line.size(), shape.size());
    for (size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == '0') EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line[i]))) << line;
        else EXPECT_EQ(line[i], shape[i]) << line;
    }
    // The directory, the return type, the namespace and the parameter list are all cut away. The
    // message "x" follows the operation name without a space.
    EXPECT_EQ(line.substr(shape.size()), "[MorvaneLog]level_controller.cpp:12行目 LevelController.InitLevelx");
}

TEST(ManagerLog, CallerIsFoundFromTheSourceLocation) {
    // A struct local to the test body has the test's own function in its qualified name, yet the
    // log line must show just the last class and the operation.
    struct Caller {
        static void Operation() { MRVGameManager::Log("hello"); }
        static void Silent() { MRVGameManager::Log(); }
    };
    engine::LogCapture log;
    Caller::Operation();
    Caller::Silent();
    ASSERT_EQ(log.Lines().size(), 2u);
    const std::string first = log.Lines()[0].text;
    // The check stops at the colon and goes on after the line number, which shifts whenever code
    // above is edited.
    EXPECT_NE(first.find("[MorvaneLog]manager_helpers_test.cpp:"), std::string::npos) << first;
    EXPECT_NE(first.find("行目 Caller.Operationhello"), std::string::npos) << first;
    EXPECT_TRUE(log.Lines()[1].text.ends_with("行目 Caller.Silent")) << log.Lines()[1].text;
}

TEST(ManagerLog, SignaturesOfTemplatesAndLambdasAndUnknownCallers) {
    struct Case {
        const char* function;
        const char* expect;  // the part after "行目 ", or the fallback
    };
    // Template arguments are dropped from the class name, and a lambda is reported as the function
    // around it. A free function has no class, so its name starts with the bare dot. An empty
    // signature gives the fallback, which leaves out the file and line too.
    for (const Case& c : {Case{"void morvane::Pool<int>::Spawn(const std::string&)", "Pool.Spawn"},
                          Case{"morvane::Foo::Bar()::<lambda()>", "Foo.Bar"},
                          Case{"int main(int, char**)", ".main"},
                          Case{"", nullptr}}) {
        const std::string line = MRVGameManager::FormatLogLine("a.cpp", 3, c.function, "m", true);
        if (c.expect) EXPECT_TRUE(line.ends_with(std::string("a.cpp:3行目 ") + c.expect + "m")) << line;
        else EXPECT_TRUE(line.ends_with("[MorvaneLog]unknown:m")) << line;
    }
}

// The cleanup is in the derived destructor, so it runs before the base fixture is torn down. It
// drops the test's settings store and then the values the manager took from it.
class ManagerSettings : public testing_support::EngineTest {
protected:
    ~ManagerSettings() override {
        engine::Services::Reset();
        MRVGameManager::ReloadSettings();
    }
};

TEST_F(ManagerSettings, ComeFromTheSettingsFileAndEnvironmentWithHarmlessDefaults) {
    engine::Services::Reset();
    MRVGameManager::ReloadSettings();
    const std::string file = dataDir.File("settings.json");
    std::ofstream(file) << R"({"ANDROID_APP_URL": "https://example.org/app", "SPREADSHEET_PW": "from-file"})";
    ::setenv("HOPLARK_LEADERS_BOARD_SCORE", "board-from-env", 1);
    engine::Services::SetSettings(std::make_unique<engine::SettingsStore>(file, true));
    EXPECT_EQ(MRVGameManager::ANDROID_APP_URL(), "https://example.org/app");
    // ReloadSettings ran before this store was set, and the getters still see it, so the values
    // are not fixed at the reload.
    EXPECT_EQ(MRVGameManager::SPREADSHEET_PW(), "from-file");
    // The settings file has no such key, so the value can come from the environment variable,
    // whose name is the key with a prefix.
    EXPECT_EQ(MRVGameManager::_LEADERS_BOARD_SCORE(), "board-from-env");
    // Set neither in the file nor by this test in the environment, so a default is expected. rfind
    // with position 0 tests for a prefix.
    EXPECT_EQ(MRVGameManager::PRIVACY_POLICY_URL().rfind("https://", 0), 0u);
    ::unsetenv("HOPLARK_LEADERS_BOARD_SCORE");
    MRVGameManager::ReloadSettings();
    engine::Services::SetSettings(std::make_unique<engine::SettingsStore>(dataDir.File("none.json"), false));
    EXPECT_EQ(MRVGameManager::SPREADSHEET_PW(), "");  // no password is built in
    // The password was read above, and its value must not turn up in the log.
    EXPECT_FALSE(log.Contains("from-file"));
}

}  // namespace

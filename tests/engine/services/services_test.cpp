// The local platform services: remote settings, settings store, game service, messaging and
// analytics, share sheet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/application.hpp"
#include "engine/services/config_folder.hpp"
#include "engine/services/services.hpp"
#include "engine/storage/file_util.hpp"
#include "support/test_support.hpp"

namespace {

using engine::LogLevel;

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the caller goes on. Old content is replaced, and binary mode keeps the bytes as given.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class ServicesTest : public testing_support::EngineTest {
protected:
    // Services are reset after the folder is set, so whatever is created later in a test looks for
    // its files in the temporary folder.
    ServicesTest() {
        engine::ConfigFolder::SetPath(configDir.path());
        engine::Services::Reset();
    }
    ~ServicesTest() override {
        engine::Services::Reset();
        engine::ConfigFolder::SetPath("");
    }
    // Counts lines at error level only, so a test can demand exactly one report while warnings or
    // information lines pass.
    size_t ErrorCount() const {
        size_t n = 0;
        for (auto& l : log.Lines()) n += l.level == LogLevel::Error;
        return n;
    }
    testing_support::TempDir configDir;
};

// ---------------- remote settings ----------------

TEST_F(ServicesTest, RemoteSettingsWithoutFileGiveDefaultsQuietly) {
    // The folder is empty and no file was named, so a missing file is normal here and must not be
    // reported.
    auto& rs = engine::Services::RemoteSettings();
    EXPECT_FALSE(rs.GetBool("ShowFPS", false));
    EXPECT_EQ(rs.GetInt("ReviewRate", 5), 5);
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(ServicesTest, RemoteSettingsBadFilesGiveDefaultsAndOneErrorLine) {
    struct Case {
        const char* name;
        bool create;
        const char* text;
    };
    for (const Case& c : {Case{"named but missing", false, ""}, Case{"not JSON", true, "{ShowFPS: yes"},
                          Case{"not an object", true, "[1, 2]"}}) {
        SCOPED_TRACE(c.name);
        // The count below is for this case alone.
        log.Clear();
        const std::string file = configDir.File(std::string("rs-") + c.name + ".json");
        if (c.create) WriteText(file, c.text);
        // The true marks the file as named on purpose, which makes even a missing one an error.
        // The two reads below must not add a second line.
        engine::LocalRemoteSettings rs(file, true);
        EXPECT_TRUE(rs.GetBool("ShowFPS", true));
        EXPECT_EQ(rs.GetInt("InterstitialRate", 1), 1);
        EXPECT_EQ(ErrorCount(), 1u);
    }
}

TEST_F(ServicesTest, RemoteSettingsAreTypedAndFallBackOnAnotherType) {
    const std::string file = configDir.File("remote_settings.json");
    // Written before the first use of the settings, under the name they look for in the config
    // folder.
    WriteText(file, R"({"ShowFPS": true, "ReviewRate": 3, "RewardRate": "7", "Big": 4294967296,
                        "Ratio": 0.25, "Name": "x", "Neg": -4})");
    auto& rs = engine::Services::RemoteSettings();
    EXPECT_TRUE(rs.GetBool("ShowFPS", false));
    EXPECT_EQ(rs.GetInt("ReviewRate", 5), 3);
    EXPECT_EQ(rs.GetInt("RewardRate", 2), 2);  // a text is not an int
    // The value is 2 to the power of 32, while an int ends at 2147483647. Cutting it to 32 bits
    // would give 0, so the default of 9 shows that it was refused.
    EXPECT_EQ(rs.GetInt("Big", 9), 9);         // out of the 32-bit range
    EXPECT_EQ(rs.GetInt("Neg", 0), -4);
    // A fraction is not rounded to 0; the default comes back.
    EXPECT_EQ(rs.GetInt("Ratio", 1), 1);
    EXPECT_FLOAT_EQ(rs.GetFloat("Ratio", 0), 0.25f);
    EXPECT_FALSE(rs.GetBool("ReviewRate", false));
    EXPECT_EQ(rs.GetString("Name", ""), "x");
    EXPECT_EQ(rs.GetString("Missing", "d"), "d");
}

TEST_F(ServicesTest, RemoteSettingsFileChangeRaisesTheUpdateAboutOnceASecond) {
    const std::string file = configDir.File("live.json");
    WriteText(file, R"({"ReviewRate": 3})");
    engine::Services::SetRemoteSettingsFile(file);
    auto& rs = engine::Services::RemoteSettings();
    // From here on the engine's frames drive the looks at the file.
    engine::Services::Attach(*engine);
    int updates = 0;
    auto c = rs.updated.Subscribe([&] { ++updates; });
    Step(5);  // the first look is made at once; nothing changed
    EXPECT_EQ(updates, 0);
    // The longer text changes the file's size too, so the change can be seen even if both writes
    // carry the same time stamp.
    WriteText(file, R"({"ReviewRate": 8, "padding": "so the size differs"})");
    // With the 5 frames before, 45 have passed, still under the 60 of a second. The next 30 make
    // 75 and include the second look.
    Step(40);  // under a second since the last look
    EXPECT_EQ(updates, 0);
    Step(30);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(rs.GetInt("ReviewRate", 5), 8);
    Step(180);
    EXPECT_EQ(updates, 1);  // no change, no further update
    // A deleted file counts as a change: the update is raised and the values fall back to the
    // defaults.
    std::filesystem::remove(file);
    Step(70);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(rs.GetInt("ReviewRate", 5), 5);
}

// ---------------- settings store ----------------

TEST_F(ServicesTest, SettingsComeFromEnvironmentThenFileThenDefault) {
    const std::string file = configDir.File("settings.json");
    WriteText(file, R"({"SPREADSHEET_ID": "from-file", "SPREADSHEET_PW": "file-pw"})");
    ::setenv("HOPLARK_SPREADSHEET_PW", "env-pw", 1);
    // Both sources hold the password at this point, so the check shows the environment winning
    // over the file.
    engine::SettingsStore s(file, true);
    EXPECT_EQ(s.Get("SPREADSHEET_ID", "default"), "from-file");
    EXPECT_EQ(s.Get("SPREADSHEET_PW", ""), "env-pw");
    EXPECT_EQ(s.Get("PRIVACY_POLICY_URL", "https://example.com/p"), "https://example.com/p");
    ::unsetenv("HOPLARK_SPREADSHEET_PW");
    // The same store now gives the file's value, so the environment is read on each Get and not
    // remembered from the start.
    EXPECT_EQ(s.Get("SPREADSHEET_PW", ""), "file-pw");
    // Values never reach the log.
    EXPECT_FALSE(log.Contains("pw"));
}

TEST_F(ServicesTest, SettingsEnvironmentNames) {
    // The leading underscore does not double the one in the prefix. Below, letters turn to upper
    // case, and dots and dashes become underscores.
    EXPECT_EQ(engine::SettingsStore::EnvName("_LEADERS_BOARD_SCORE"), "HOPLARK_LEADERS_BOARD_SCORE");
    EXPECT_EQ(engine::SettingsStore::EnvName("ads.app-id"), "HOPLARK_ADS_APP_ID");
}

TEST_F(ServicesTest, MalformedSettingsFileGivesDefaultsAndOneErrorLine) {
    const std::string file = configDir.File("settings.json");
    WriteText(file, R"({"SPREADSHEET_ID": )");
    // False means the file was not named on purpose. A broken file is still reported, while a
    // missing one is passed over.
    engine::SettingsStore s(file, false);
    EXPECT_EQ(s.Get("SPREADSHEET_ID", "default"), "default");
    EXPECT_EQ(ErrorCount(), 1u);
    engine::SettingsStore missing(configDir.File("none.json"), false);
    EXPECT_EQ(ErrorCount(), 1u);  // a settings file is optional where it is looked for by default
}

// ---------------- game service ----------------

TEST_F(ServicesTest, GameServiceAnswersFalseBeforeSignIn) {
    engine::LocalGameService gs;
    // An empty optional tells a callback that was not called from one that answered false. The
    // answer is read right after the call, so it has to arrive within it.
    std::optional<bool> answer;
    gs.ReportScore("board", 10, [&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, false);
    gs.ReportProgress("ach", 100, [&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, false);
    // A refused report must not leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(gs.FilePath()));
}

TEST_F(ServicesTest, GameServiceKeepsBestScoresAndHighestProgressInItsFile) {
    {
        engine::LocalGameService gs;
        bool signedIn = false;
        gs.Authenticate([&](bool ok) { signedIn = ok; });
        ASSERT_TRUE(signedIn);
        int oks = 0;
        auto count = [&](bool ok) { oks += ok; };
        gs.ReportScore("board", 120, count);
        // True means the report was received, not that the score was a new best, which is why all
        // six calls count as successes.
        gs.ReportScore("board", 80, count);  // lower: kept as it was, still delivered
        // Over 2147483647, so scores need 64 bits both in memory and in the file.
        gs.ReportScore("blocks", 3000000000LL, count);
        gs.ReportProgress("ach", 50, count);
        gs.ReportProgress("ach", 100, count);
        gs.ReportProgress("ach", 10, count);
        EXPECT_EQ(oks, 6);
    }
    // The first service is gone by now, so these values can only come from the file.
    engine::LocalGameService again;
    EXPECT_EQ(again.Scores().at("board"), 120);
    EXPECT_EQ(again.Scores().at("blocks"), 3000000000LL);
    EXPECT_DOUBLE_EQ(again.Progress().at("ach"), 100.0);
}

TEST_F(ServicesTest, GameServiceScreensAreRequested) {
    engine::LocalGameService gs;
    std::vector<engine::GameService::Screen> shown;
    // The service does not open a screen itself; it raises a signal with the one that was asked
    // for, and the order of requests is kept.
    auto c = gs.screenRequested.Subscribe([&](engine::GameService::Screen s) { shown.push_back(s); });
    gs.ShowScreen(engine::GameService::Screen::Achievements);
    gs.ShowScreen(engine::GameService::Screen::Leaderboards);
    EXPECT_EQ(shown, (std::vector{engine::GameService::Screen::Achievements, engine::GameService::Screen::Leaderboards}));
}

// ---------------- messaging and analytics ----------------

TEST_F(ServicesTest, DependencyCheckAnswersOnAWorkerThread) {
    engine::LocalMessaging m;
    std::thread::id answeredOn;
    // Starts with a failure value, so a check that gives no answer cannot pass.
    engine::DependencyStatus status = engine::DependencyStatus::UnavailableOther;
    m.CheckDependenciesAsync([&](engine::DependencyStatus s) {
        answeredOn = std::this_thread::get_id();
        status = s;
    });
    // The callback writes both variables on another thread; joining it first makes them readable
    // here.
    m.Join();
    EXPECT_EQ(status, engine::DependencyStatus::Available);
    EXPECT_EQ(static_cast<int>(status), 0);
    EXPECT_NE(answeredOn, std::this_thread::get_id());
}

TEST_F(ServicesTest, AnalyticsEventsAreAppendedAsJsonLines) {
    engine::LocalMessaging m;
    m.LogEvent(engine::analytics::EVENT_SELECT_CONTENT, {{engine::analytics::PARAM_CONTENT_TYPE, std::string("ARCADE")}});
    m.LogEvent(engine::analytics::EVENT_POST_SCORE,
               {{engine::analytics::PARAM_LEVEL, int64_t{3}}, {engine::analytics::PARAM_SCORE, int64_t{5000000000}}});
    // Two flushes with an event between them show that the second adds to the file and does not
    // replace it.
    m.Flush();
    m.LogEvent(engine::analytics::EVENT_LEVEL_UP, {{engine::analytics::PARAM_LEVEL, int64_t{4}}});
    m.Flush();
    std::ifstream in(engine::JoinPath(dataDir.path(), engine::LocalMessaging::ANALYTICS_FILE));
    std::vector<nlohmann::json> lines;
    // Every line is parsed by itself, so an event spread over several lines would throw here.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "select_content");
    EXPECT_EQ(lines[0]["params"]["content_type"], "ARCADE");
    // Beyond 32 bits, so the score must be written as a whole 64-bit number.
    EXPECT_EQ(lines[1]["params"]["score"].get<int64_t>(), 5000000000);
    EXPECT_EQ(lines[2]["event"], "level_up");
    EXPECT_EQ(lines[2]["params"]["level"], 4);
    EXPECT_TRUE(lines[2]["time"].is_string());
}

TEST_F(ServicesTest, DeliveredMessagesReachTheHandlersUntilDisconnected) {
    engine::LocalMessaging m;
    std::vector<std::string> got;
    auto c = m.OnMessageReceived([&](const std::string& sender, const engine::MessageReceivedEvent& e) {
        got.push_back(sender + ":" + e.data.at("URL"));
    });
    m.DeliverMessage({"sender", {{"URL", "https://example.com"}}});
    // Ends the subscription, so the second message must not be added to the list.
    c.Reset();
    m.DeliverMessage({"sender", {{"URL", "https://example.org"}}});
    // The handler's sender argument is "local", not the sender named in the message.
    EXPECT_EQ(got, std::vector<std::string>{"local:https://example.com"});
}

// ---------------- share sheet ----------------

TEST_F(ServicesTest, ShareGoesToTheClipboardWhenThereIsOne) {
    engine::LocalShareSheet share;
    std::string clipboard;
    share.clipboardWriter = [&](const std::string& t) {
        clipboard = t;
        // Returning true reports that the clipboard took the text, so the fallback file must not
        // be written.
        return true;
    };
    std::string told;
    share.notifier = [&](const std::string& m) { told = m; };
    share.Share({"Hello  #Morvane", "https://example.com/app", std::string("/data/screenshot.png")});
    // Text and link are joined by a line break. The picture's path is left out of the clipboard
    // and appears in the notice instead.
    EXPECT_EQ(clipboard, "Hello  #Morvane\nhttps://example.com/app");
    EXPECT_NE(told.find("clipboard"), std::string::npos);
    EXPECT_NE(told.find("/data/screenshot.png"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(engine::JoinPath(dataDir.path(), engine::LocalShareSheet::FALLBACK_FILE)));
}

TEST_F(ServicesTest, ShareWithoutClipboardWritesTheFallbackFile) {
    engine::LocalShareSheet share;
    // No clipboard writer is set, so the share goes to the file, where the link's line ends with a
    // line break too. Without a picture no line about one is logged.
    share.Share({"Hi", "https://example.com/app", std::nullopt});
    const auto text = engine::ReadFileText(engine::JoinPath(dataDir.path(), engine::LocalShareSheet::FALLBACK_FILE));
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "Hi\nhttps://example.com/app\n");
    EXPECT_FALSE(log.Contains("Picture:"));
}

}  // namespace

// Files the game reads that cannot be read: nothing there, one error line, the defaults, and
// the file left as it is. Files too large to be settings, and malformed files kept aside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/application.hpp"
#include "engine/services/game_service.hpp"
#include "engine/services/remote_settings.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/storage/file_util.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/storage/save_store.hpp"
#include "support/test_support.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The stream is a temporary, so it is flushed and closed at the end of the statement and the next
// line of a test can read the finished file.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// What stands where a file is expected.
enum class Blocker { Folder, Fifo, Device, FailsMidRead };

struct BlockerCase {
    const char* name;
    Blocker kind;
    // Each reader must put this text on its one error line, so the wording is shared by all
    // readers of a blocker.
    const char* reason;  // part of the error line
    // Found by gtest through its argument type; failures then print the short name instead of raw
    // bytes.
    friend void PrintTo(const BlockerCase& c, std::ostream* os) { *os << c.name; }
};

// Nothing may exist at path yet. The function returns void because ASSERT_EQ leaves with a plain
// return, and that ends this helper, not the calling test.
void MakeBlocker(const std::string& path, Blocker kind) {
    switch (kind) {
        case Blocker::Folder: fs::create_directory(path); break;
        // Opening a FIFO for reading normally blocks until a writer comes, and none ever does
        // here, so a reader that opens before checking the file type would hang.
        case Blocker::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
        // Opening follows the link to a device that gives zeros without end, so reading until the
        // end of the file would not finish.
        case Blocker::Device: fs::create_symlink("/dev/zero", path); break;
        // A regular file whose read fails with an I/O error.
        case Blocker::FailsMidRead: fs::create_symlink("/proc/self/mem", path); break;
    }
}

// symlink_status looks at the link itself. With status, an untouched link to /dev/zero would show
// up as a character device and the check would fail.
bool StillThere(const std::string& path, Blocker kind) {
    const auto st = fs::symlink_status(path);
    switch (kind) {
        case Blocker::Folder: return fs::is_directory(st);
        case Blocker::Fifo: return st.type() == fs::file_type::fifo;
        case Blocker::Device:
        case Blocker::FailsMidRead: return fs::is_symlink(st);
    }
    return false;
}

// One reader of a file: where the file is, and a read that reports whether the defaults applied.
struct Reader {
    const char* name;
    std::function<std::string(const testing_support::TempDir& dir)> file;
    // Also tries a write where the reader has one (SaveFile, Prefs, GameService). The path is used
    // by the two settings readers; the others find their file by its name in the data folder.
    std::function<bool(const std::string& file)> readGivesDefaults;
};

// Tests pick an entry by its index, and the range is taken from std::size, so a new entry is run
// against every blocker without further changes.
const Reader READERS[] = {
    {"SaveFile", [](auto& d) { return d.File("GameConfig"); },
     [](const std::string&) {
         // The part of the key before the question mark names the file, the tag names the value in
         // it. Both the lookup and the load must act as if the file were missing.
         const bool defaults = !SaveStore::Exists("GameConfig?tag=isBgmOn") && !SaveStore::LoadBool("GameConfig?tag=isBgmOn");
         // Not saved over: the file stays as it is.
         return defaults && !SaveStore::SaveBool(true, "GameConfig?tag=isBgmOn");
     }},
    {"Prefs", [](auto& d) { return d.File("prefs.json"); },
     [](const std::string&) {
         // Prefs is static. Without the reload, GetInt could answer from values loaded before the
         // blocker was made.
         Prefs::Reload();
         const bool defaults = Prefs::GetInt("k", 7) == 7;
         // There is no result to look at here; the test's later look at the file shows whether
         // this write replaced it.
         Prefs::SetInt("k", 1);
         return defaults;
     }},
    {"Settings", [](auto& d) { return d.File("settings.json"); },
     [](const std::string& f) { return SettingsStore(f, true).Get("k", "d") == "d"; }},
    {"RemoteSettings", [](auto& d) { return d.File("remote_settings.json"); },
     [](const std::string& f) { return LocalRemoteSettings(f, true).GetInt("k", 3) == 3; }},
    {"GameService", [](auto& d) { return d.File(LocalGameService::FILE_NAME); },
     [](const std::string&) {
         LocalGameService g;
         g.Authenticate(nullptr);
         const bool defaults = g.Scores().empty();
         // Starts as true, so the check also fails if the callback is not called before
         // ReportScore returns.
         bool stored = true;
         g.ReportScore("board", 10, [&](bool ok) { stored = ok; });
         return defaults && !stored;
     }},
};

// The int is an index into READERS.
class UnreadableFileTest : public testing_support::EngineTest,
                           public testing::WithParamInterface<std::tuple<BlockerCase, int>> {};

// The blocker has to stand before the reader runs. Then the log, a flush and the state of the file
// are checked in that order.
TEST_P(UnreadableFileTest, ReadsAsNothingThereWithOneErrorLineAndLeavesTheFile) {
    const auto& [blocker, readerIndex] = GetParam();
    const Reader& reader = READERS[readerIndex];
    const std::string file = reader.file(dataDir);
    MakeBlocker(file, blocker.kind);
    EXPECT_TRUE(reader.readGivesDefaults(file));
    size_t lines = 0;
    // Lines that do not name the full path are passed over. The count must be one even for
    // SaveFile, whose reader touches the file three times.
    for (const auto& l : log.Lines())
        if (l.text.find(file) != std::string::npos) {
            ++lines;
            EXPECT_EQ(l.level, LogLevel::Error);
            EXPECT_NE(l.text.find(blocker.reason), std::string::npos) << l.text;
        }
    EXPECT_EQ(lines, 1u);
    // Pushes out anything still waiting to be written, so a save that was accepted by mistake
    // would show in the next check.
    SaveStore::Flush();
    EXPECT_TRUE(StillThere(file, blocker.kind));
    // Drops the value that the Prefs case set, so it does not stay in the static store for later
    // tests.
    Prefs::Reload();
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileTest,
    testing::Combine(testing::Values(BlockerCase{"Folder", Blocker::Folder, "folder"},
                                     BlockerCase{"Fifo", Blocker::Fifo, "not a regular file"},
                                     BlockerCase{"Device", Blocker::Device, "not a regular file"},
                                     BlockerCase{"FailsMidRead", Blocker::FailsMidRead, "reading failed"}),
                     testing::Range(0, static_cast<int>(std::size(READERS)))),
    [](const testing::TestParamInfo<std::tuple<BlockerCase, int>>& i) {
        // Gives names such as Folder_SaveFile. gtest needs them unique and made of letters, digits
        // and underscores.
        return std::string(std::get<0>(i.param).name) + "_" + READERS[std::get<1>(i.param)].name;
    });

// Saves into a file that cannot be read are refused, each time, with one line for the file.
class UnreadableSaveFileTest : public testing_support::EngineTest {};

// Two tags share GameConfig, so six saves into it are refused but logged once. GlobalScoreInfo
// gets its own line: the limit is per file, not per tag or per run.
TEST_F(UnreadableSaveFileTest, SavesIntoItAreRefusedWithOneLinePerFile) {
    fs::create_directory(dataDir.File("GameConfig"));
    fs::create_directory(dataDir.File("GlobalScoreInfo"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(SaveStore::SaveInt(i, "GameConfig?tag=a"));
        EXPECT_FALSE(SaveStore::SaveInt(i, "GameConfig?tag=b"));
        EXPECT_FALSE(SaveStore::SaveInt(i, "GlobalScoreInfo?tag=a"));
    }
    EXPECT_EQ(log.Count("Not saved: GameConfig"), 1u);
    EXPECT_EQ(log.Count("Not saved: GlobalScoreInfo"), 1u);
    EXPECT_TRUE(fs::is_directory(dataDir.File("GameConfig")));
}

// A JSON object of exactly size bytes: {"k":"xx...x"}.
std::string JsonOfSize(size_t size) { return "{\"k\":\"" + std::string(size - 8, 'x') + "\"}"; }

class SettingsSizeTest : public testing_support::EngineTest {};

TEST_F(SettingsSizeTest, SettingsFilesOverOneMegabyteAreRefusedWithAnErrorLine) {
    constexpr size_t MB = 1024 * 1024;
    // Ties both limits to the number written out in the expected log text below.
    static_assert(SettingsStore::MAX_FILE_SIZE == MB && LocalRemoteSettings::MAX_FILE_SIZE == MB);
    struct Case {
        size_t size;
        bool read;
    };
    // The limit itself is still allowed: 1048576 bytes are read, 1048577 are refused.
    for (const Case c : {Case{MB - 1, true}, Case{MB, true}, Case{MB + 1, false}}) {
        SCOPED_TRACE(c.size);
        // The counts below are per size, so lines from the previous one must go.
        log.Clear();
        const std::string file = dataDir.File("settings-" + std::to_string(c.size) + ".json");
        WriteText(file, JsonOfSize(c.size));
        ASSERT_EQ(fs::file_size(file), c.size);
        // The stored value is a long run of x, so getting "d" back means the file was refused.
        EXPECT_EQ(SettingsStore(file, true).Get("k", "d") != "d", c.read);
        EXPECT_EQ(LocalRemoteSettings(file, true).GetString("k", "d") != "d", c.read);
        // Two lines, as two readers each refuse the same file.
        EXPECT_EQ(log.Count("larger than 1048576 bytes"), c.read ? 0u : 2u);
    }
}

TEST(FileRead, ReadsWholeFilesAndRefusesOnesOverTheLimit) {
    testing_support::TempDir dir;
    // Filled beforehand to show that the call clears an old message even when it returns nothing.
    std::string error = "stale";
    EXPECT_FALSE(ReadFileBytes(dir.File("none"), &error));
    EXPECT_EQ(error, "");  // missing is not an error
    WriteText(dir.File("ten"), "0123456789");
    struct Case {
        size_t limit;
        bool read;
    };
    // The file has ten bytes: a limit of 9 refuses it, and 10 just lets it through.
    for (const Case c : {Case{9, false}, Case{10, true}, Case{11, true}}) {
        SCOPED_TRACE(c.limit);
        const auto text = ReadFileText(dir.File("ten"), &error, c.limit);
        EXPECT_EQ(text.has_value(), c.read);
        if (c.read) {
            EXPECT_EQ(*text, "0123456789");
        }
    }
    // A file that reports no size is read to its end.
    const auto status = ReadFileText("/proc/self/status", &error);
    ASSERT_TRUE(status.has_value()) << error;
    EXPECT_NE(status->find("Pid:"), std::string::npos);
}

TEST(FileRead, LeftoverTemporariesOfEndedProcessesAreRemoved) {
    testing_support::TempDir dir;
    const std::string file = dir.File("prefs.json");
    // The number after .tmp- is a process id. 999999999 is above the highest id Linux gives out,
    // so that writer is surely gone; the parent process is still running, so its temporary must
    // stay. A suffix that is no number, or another file's name in front, does not match.
    const std::string ended = file + ".tmp-999999999", running = file + ".tmp-" + std::to_string(getppid()),
                      other = file + ".tmp-x", unrelated = dir.File("other.json.tmp-999999999");
    for (const auto& f : {ended, running, other, unrelated}) WriteText(f, "{}");
    RemoveLeftoverTemporaries(file);
    EXPECT_FALSE(fs::exists(ended));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(unrelated));
}

// ---------------- malformed JSON files the game writes ----------------

class MalformedJsonTest : public testing_support::EngineTest, public testing::WithParamInterface<const char*> {};

// The damaged text must survive under a new name, while the game starts from defaults and can
// write a good file in its place.
TEST_P(MalformedJsonTest, IsKeptAsideBeforeItIsReplaced) {
    const std::string name = GetParam();
    const std::string file = dataDir.File(name);
    WriteText(file, "{\"broken\": ");
    WriteText(file + ".tmp-999999999", "{}");  // left by a killed write
    if (name == "prefs.json") {
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("k", 7), 7);
        Prefs::SetInt("k", 1);
        // Reads again from disk, so the 1 below has to come from the file just written.
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("k", 7), 1);
    } else {
        LocalGameService g;
        g.Authenticate(nullptr);
        EXPECT_TRUE(g.Scores().empty());
        g.ReportScore("board", 10, nullptr);
        // A second service has no scores in memory. The 10 must come from the file, and at()
        // throws if the board is missing.
        LocalGameService again;
        EXPECT_EQ(again.Scores().at("board"), 10);
    }
    std::string kept;
    for (auto& e : fs::directory_iterator(dataDir.path())) {
        const std::string n = e.path().filename().string();
        // rfind with position 0 is a prefix test, matching names like prefs.json.damaged- plus any
        // ending.
        if (n.rfind(name + ".damaged-", 0) == 0) kept = e.path().string();
        // Covers both the planted leftover and any temporary of the new write.
        EXPECT_EQ(n.find(".tmp-"), std::string::npos) << n;
    }
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(ReadFileText(kept), "{\"broken\": ");
    EXPECT_EQ(log.Count("kept as"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedJsonTest, testing::Values("prefs.json", "game_service.json"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             // Cuts at the first dot, which gtest does not allow in names:
                             // game_service.json becomes game_service.
                             return std::string(i.param).substr(0, std::string(i.param).find('.'));
                         });

TEST(RemoteSettingsKinds, AValueOfTheWrongKindGivesTheDefaultAndOneWarningNamingTheKey) {
    testing_support::TempDir dir;
    // This test has no engine fixture, so it captures the log itself.
    engine::LogCapture log;
    const std::string file = dir.File("remote_settings.json");
    WriteText(file, R"({"ShowFPS": "yes", "ReviewRate": 2.5, "DemoMode": true, "RewardRate": 3})");
    LocalRemoteSettings rs(file, true);
    // The second round asks for the same keys again and must not add warnings.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(rs.GetBool("ShowFPS", false));
        // 2.5 is refused as a whole, not cut to 2.
        EXPECT_EQ(rs.GetInt("ReviewRate", 5), 5);
        EXPECT_TRUE(rs.GetBool("DemoMode", false));
        EXPECT_EQ(rs.GetInt("RewardRate", 2), 3);
        EXPECT_EQ(rs.GetInt("Missing", 4), 4);
    }
    EXPECT_EQ(log.Count("ShowFPS"), 1u);
    EXPECT_EQ(log.Count("ReviewRate"), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Remote setting ShowFPS is not true or false"));
    // Exactly the two warnings: a missing key gives its default silently.
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace

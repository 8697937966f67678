// Saves that never wait for the disk on the calling thread and survive a kill at any moment.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/storage/file_util.hpp"
#include "engine/storage/save_format.hpp"
#include "engine/storage/save_store.hpp"
#include "support/test_support.hpp"

using namespace engine;
using Bytes = std::vector<uint8_t>;

namespace {

// The value of a 32-bit entry straight from the file on disk, or nothing.
std::optional<int32_t> DiskInt(const std::string& path, const std::string& tag) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    const auto c = ParseSaveFile(*bytes);
    if (c.damaged) return std::nullopt;
    for (const auto& e : c.entries)
        if (e.tag == tag && e.code == SAVE_TYPE_INT32) {
            SaveReader r(std::span<const uint8_t>(*bytes).subspan(e.valueOffset, e.valueSize));
            return r.ReadInt32();
        }
    return std::nullopt;
}

// A process id that is certainly not running: a child that has ended and been reaped.
pid_t DeadPid() {
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    int status = 0;
    waitpid(pid, &status, 0);
    return pid;
}

Bytes IntFile(int32_t value, const std::string& tag = "n") {
    SaveWriter w;
    w.WriteInt32(value);
    return EncodeSaveEntry(tag, SaveCollectionKind::None, SAVE_TYPE_INT32, w.bytes());
}

class DurableSaveTest : public testing_support::EngineTest {
protected:
    ~DurableSaveTest() override { SaveStore::Flush(); }

    std::vector<std::string> Temporaries() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dataDir.path()))
            if (e.path().filename().string().find(".tmp-") != std::string::npos) out.push_back(e.path().string());
        return out;
    }
    void Write(const std::string& name, const Bytes& bytes) const {
        std::ofstream(dataDir.File(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string Leftover(pid_t pid, int seq, size_t size) const {
        return "F.tmp-" + std::to_string(pid) + "-" + std::to_string(seq) + "-" + std::to_string(size);
    }
};

TEST_F(DurableSaveTest, ASaveReturnsWithItsImageWrittenAndTheWriterFoldsQueuedImagesIntoTheNewest) {
    const uint64_t before = SaveStore::FilesReplaced();
    SaveStore::HoldWriter(true);
    for (int32_t i = 1; i <= 5; ++i) {
        ASSERT_TRUE(SaveStore::SaveInt(i, "A?tag=n"));
        ASSERT_TRUE(SaveStore::SaveInt(10 * i, "B?tag=n"));
    }
    // Reads see the newest values while nothing has been renamed yet.
    EXPECT_EQ(SaveStore::LoadInt("A?tag=n"), 5);
    EXPECT_EQ(SaveStore::LoadInt("B?tag=n"), 50);
    EXPECT_FALSE(std::filesystem::exists(dataDir.File("A")));
    EXPECT_EQ(Temporaries().size(), 10u);  // every save left its whole image on disk

    SaveStore::Flush();
    EXPECT_EQ(SaveStore::FilesReplaced() - before, 2u);  // one replace per file
    EXPECT_EQ(DiskInt(dataDir.File("A"), "n"), 5);
    EXPECT_EQ(DiskInt(dataDir.File("B"), "n"), 50);
    EXPECT_TRUE(Temporaries().empty());
}

TEST_F(DurableSaveTest, TheFileOnDiskOnlyEverMovesForwardInSaveOrder) {
    constexpr int32_t LAST = 300;
    std::atomic<bool> done{false};
    std::atomic<int> backwards{0}, seen{0};
    std::thread watcher([&] {
        int32_t newest = 0;
        while (!done) {
            if (auto v = DiskInt(dataDir.File("F"), "n")) {
                if (*v < newest) ++backwards;
                newest = std::max(newest, *v);
                ++seen;
            }
        }
    });
    for (int32_t i = 1; i <= LAST; ++i) SaveStore::SaveInt(i, "F?tag=n");
    SaveStore::Flush();
    done = true;
    watcher.join();
    EXPECT_EQ(backwards.load(), 0);
    EXPECT_GT(seen.load(), 0);
    EXPECT_EQ(DiskInt(dataDir.File("F"), "n"), LAST);
}

TEST_F(DurableSaveTest, TheProcessEndFlushesWhatIsQueued) {
    SaveStore::Flush();
    const pid_t pid = fork();
    if (pid == 0) {
        SaveStore::HoldWriter(true);  // nothing reaches its name before the end
        SaveStore::SaveInt(7, "Exit?tag=n");
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(DiskInt(dataDir.File("Exit"), "n"), 7);
    EXPECT_TRUE(Temporaries().empty());
}

// Moments the player may leave the game: what was saved is on disk under its name.
TEST_F(DurableSaveTest, QuittingASceneLoadAndThePauseFlush) {
    engine->scenes.Register("Empty", [](Engine&) {});
    struct Case {
        const char* name;
        std::function<void()> moment;
    };
    const Case cases[] = {
        {"scene load", [&] { engine->scenes.LoadSceneNow("Empty"); }},
        {"pause", [&] { engine->SetAppPaused(true); }},
        {"quit", [&] { engine.reset(); }},
    };
    int32_t value = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveStore::HoldWriter(true);
        ASSERT_TRUE(SaveStore::SaveInt(++value, "F?tag=n"));
        EXPECT_NE(DiskInt(dataDir.File("F"), "n"), value);
        c.moment();
        EXPECT_EQ(DiskInt(dataDir.File("F"), "n"), value);
    }
    SaveStore::HoldWriter(false);
}

TEST_F(DurableSaveTest, StartUpRollsTheNewestCompleteImageForwardAndRemovesTheRest) {
    Write("F", IntFile(5));
    const pid_t dead = DeadPid();
    const Bytes nine = IntFile(9), eight = IntFile(8), seven = IntFile(7);
    Write(Leftover(dead, 4, nine.size()), nine);
    Write(Leftover(dead, 3, eight.size()), eight);                                    // older
    // Written later on the clock, but numbered earlier by the same process: the number decides.
    std::filesystem::last_write_time(dataDir.File(Leftover(dead, 3, eight.size())),
                                     std::filesystem::last_write_time(dataDir.File(Leftover(dead, 4, nine.size()))) +
                                         std::chrono::seconds(2));
    Write(Leftover(dead, 5, seven.size() + 3), seven);                                // shorter than its name says
    Write(Leftover(dead, 6, 9), Bytes(seven.begin(), seven.begin() + 9));             // cut mid-entry
    Write("F.tmp-" + std::to_string(dead), seven);                                    // a plain atomic write's
    const std::string live = Leftover(getppid(), 9, seven.size());                   // a running process's
    Write(live, seven);

    EXPECT_EQ(SaveStore::LoadInt("F?tag=n"), 9);
    SaveStore::Flush();
    EXPECT_EQ(DiskInt(dataDir.File("F"), "n"), 9);
    EXPECT_EQ(Temporaries(), std::vector<std::string>{dataDir.File(live)});
}

TEST_F(DurableSaveTest, StartUpWithOnlyIncompleteImagesKeepsTheFile) {
    Write("F", IntFile(5));
    const pid_t dead = DeadPid();
    Write(Leftover(dead, 1, 0), {});
    Write(Leftover(dead, 2, 40), Bytes(40, 0));  // the right size, but zeros
    EXPECT_EQ(SaveStore::LoadInt("F?tag=n"), 5);
    EXPECT_TRUE(Temporaries().empty());
}

TEST_F(DurableSaveTest, AWriteThatFailsIsLoggedOncePerFileAndLeavesTheStoredValues) {
    ASSERT_TRUE(SaveStore::SaveInt(1, "F?tag=n"));
    SaveStore::Flush();
    // The file's folder gives way to a plain file: nothing can be created in it.
    const std::string blocked = dataDir.File("blocked");
    Write("blocked", {1});
    Application::SetPersistentDataPath(blocked + "/inside");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(SaveStore::SaveInt(2 + i, "F?tag=n"));
    EXPECT_FALSE(SaveStore::SaveInt(2, "G?tag=n"));
    EXPECT_EQ(log.Count("not written"), 2u);
    EXPECT_FALSE(SaveStore::Exists("F?tag=n"));

    Application::SetPersistentDataPath(dataDir.path());
    EXPECT_EQ(SaveStore::LoadInt("F?tag=n"), 1);
}

// A child saves in a loop and reports each save once it has returned; it is killed at a random
// moment. The files, read as at start-up, must be whole and hold a value at least as new.
TEST_F(DurableSaveTest, AKillAtAnyMomentKeepsEverySaveThatHadReturned) {
    constexpr int TRIALS = 200;
    std::mt19937 rng(1234);
    int32_t reported = 0;  // the newest value any child reported saved
    int withProgress = 0;
    for (int trial = 0; trial < TRIALS; ++trial) {
        SaveStore::Flush();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const int32_t base = (trial + 1) * 100000;
        const pid_t saver = fork();
        if (saver == 0) {
            close(fds[0]);
            for (int32_t i = base + 1;; ++i) {
                SaveStore::SaveInt(i, "KillA?tag=n");
                SaveStore::SaveString(std::string(static_cast<size_t>(20 + i % 40), 'x'), "KillA?tag=pad");
                SaveStore::SaveInt(i, "KillB?tag=n");
                if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
            }
        }
        close(fds[1]);
        // Half the trials wait for a first save, so a kill lands amid saves, not only at the start.
        int32_t v = 0;
        if (trial % 2 == 1 && read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) reported = v;
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
        kill(saver, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(saver, &status, 0), saver);
        bool progressed = false;
        while (read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) {
            reported = v;
            progressed = true;
        }
        close(fds[0]);
        withProgress += progressed || trial % 2 == 1;

        // A fresh process reads the files as the game does at start-up.
        const pid_t checker = fork();
        if (checker == 0) {
            int code = 0;
            for (const char* file : {"KillA", "KillB"}) {
                const auto value = SaveStore::LoadInt(std::string(file) + "?tag=n");
                if (reported > 0 && (!value || *value < reported)) code |= 1;
                SaveStore::Flush();
                const auto onDisk = DiskInt(dataDir.File(file), "n");
                if (value != onDisk) code |= 2;
            }
            if (reported > 0 && !SaveStore::LoadString("KillA?tag=pad")) code |= 4;
            _exit(code);
        }
        ASSERT_EQ(waitpid(checker, &status, 0), checker);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << "trial " << trial << ", last reported " << reported
                                          << " (1: older value, 2: not rolled forward, 4: partial file)";
        ASSERT_TRUE(Temporaries().empty()) << "trial " << trial;
    }
    EXPECT_GT(reported, 0);
    EXPECT_GE(withProgress, TRIALS / 2);
    EXPECT_FALSE(log.Contains("damaged"));
}

}  // namespace

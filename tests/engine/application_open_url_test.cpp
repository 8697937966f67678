// Opening a page starts the system's opener and leaves no zombie child behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/application.hpp"
#include "support/test_support.hpp"

namespace {

// The number of this process's children that have ended but not been reaped.
int Zombies() {
    int n = 0;
    const std::string self = std::to_string(getpid());
    for (auto& e : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(e.path() / "stat");
        std::string pid, name, state, ppid;
        if (!(stat >> pid >> name >> state >> ppid)) continue;
        n += state == "Z" && ppid == self;
    }
    return n;
}

TEST(OpenUrl, EachPageOpenedLeavesNoZombieChild) {
    testing_support::TempDir bin;
    // A stand-in opener that notes the page and ends at once.
    const std::string opener = bin.File("xdg-open");
    std::ofstream(opener) << "#!/bin/sh\necho \"$1\" >> \"" << bin.File("opened") << "\"\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    setenv("PATH", (bin.path() + ":" + saved).c_str(), 1);
    engine::Application::SetUrlOpeningEnabled(true);
    const bool opened = engine::Application::OpenURL("https://example.com/a") &&
                        engine::Application::OpenURL("https://example.com/b");
    engine::Application::SetUrlOpeningEnabled(false);
    engine::Application::ClearOpenedUrls();
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(opened);

    // Both openers ran and ended; none stays a zombie.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int lines = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(bin.File("opened"));
        lines = 0;
        for (std::string l; std::getline(in, l);) ++lines;
        if (lines == 2 && Zombies() == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(Zombies(), 0);
}

}  // namespace

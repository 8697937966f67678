/*
 * Answers questions about the running program from one process-wide state struct, the environment
 * and the list of network interfaces, and hands web addresses to the desktop's opener. The setters
 * change that struct for all later callers, so overrides belong at startup, before the values are
 * read.
 */
#include "engine/core/application.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

extern char** environ;

namespace engine {
namespace {
struct AppState {
    std::string dataPath;
    bool development =
#ifdef NDEBUG
        false;
#else
        true;
#endif
    bool openUrls = true;
    std::vector<std::string> opened;
    std::string gpu = "Null Device";
};
// A function-local static is built on first use, so calls made during static initialization
// elsewhere find it ready.
AppState& State() {
    static AppState s;
    return s;
}
}  // namespace

std::string Application::version() { return HOPLARK_VERSION; }
std::string Application::platform() { return "Linux"; }
bool Application::isDevelopmentBuild() { return State().development; }
void Application::SetDevelopmentBuild(bool on) { State().development = on; }

// The default is worked out once and kept, so later changes to the environment go unnoticed;
// setting an empty path makes the next call work it out again. The folder is created on each call,
// and a failure lands in ec rather than being thrown, so a caller learns of it when writing.
const std::string& Application::persistentDataPath() {
    auto& s = State();
    if (s.dataPath.empty()) {
        std::string base;
        if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) base = x;
        else if (const char* h = std::getenv("HOME"); h && *h) base = std::string(h) + "/.local/share";
        else base = "/tmp";
        s.dataPath = base + "/hoplark";
    }
    std::error_code ec;
    std::filesystem::create_directories(s.dataPath, ec);
    return s.dataPath;
}

void Application::SetPersistentDataPath(std::string path) { State().dataPath = std::move(path); }

// The first variable that is set and not empty decides alone: LC_ALL=C gives "Unknown" even when
// LANG is de_DE.UTF-8. Without LC_ALL and LC_MESSAGES, that LANG is cut to "de" and gives
// "German".
std::string Application::systemLanguage() {
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string value;
    for (const char* v : vars)
        if (const char* x = std::getenv(v); x && *x) {
            value = x;
            break;
        }
    if (value.empty() || value == "C" || value == "POSIX") return "Unknown";
    const std::string code = value.substr(0, 2);
    if (code == "en") return "English";
    if (code == "ja") return "Japanese";
    if (code == "de") return "German";
    if (code == "fr") return "French";
    if (code == "it") return "Italian";
    if (code == "es") return "Spanish";
    if (code == "zh") return "Chinese";
    if (code == "ko") return "Korean";
    return "Unknown";
}

bool Application::OpenURL(std::string_view url) {
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web) {
        Log::Warning("Not opening a page that is not an http or https address: " + std::string(url));
        return false;
    }
    auto& s = State();
    // Recorded before the switch is checked, so the list also holds addresses whose opener then
    // fails to start.
    s.opened.emplace_back(url);
    if (!s.openUrls) {
        Log::Info("Page to open: " + std::string(url));
        return true;
    }
    // xdg-open with the address as one argument; no shell sees it.
    std::string arg(url);
    // posix_spawnp takes non-const argument pointers, so both strings sit in writable locals that
    // outlive the call.
    char prog[] = "xdg-open";
    char* argv[] = {prog, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("Could not start xdg-open for " + arg);
        return false;
    }
    // The browser opener may run for a while; a waiting thread reaps it so no zombie is left.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait before the child ends; only then is it repeated.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void Application::SetUrlOpeningEnabled(bool on) { State().openUrls = on; }
const std::vector<std::string>& Application::OpenedUrls() { return State().opened; }
void Application::ClearOpenedUrls() { State().opened.clear(); }

void Application::Quit() {
    // Only raises a flag: the frame under way still runs to its end.
    if (Engine::Exists()) Engine::Get().quitRequested = true;
}

// Counts an interface that is up, has an address and is not loopback. It shows that a link exists,
// not that a remote host answers.
NetworkReachability Application::internetReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a; a = a->ifa_next)
        if (a->ifa_addr && (a->ifa_flags & IFF_UP) && !(a->ifa_flags & IFF_LOOPBACK)) up = true;
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::string Application::deviceModel() { return "Desktop"; }
std::string Application::graphicsDeviceName() { return State().gpu; }
void Application::SetGraphicsDeviceName(std::string name) { State().gpu = std::move(name); }

}  // namespace engine

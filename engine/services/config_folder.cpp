/*
 * Works the configuration folder out afresh on each call, from a process-wide override first and
 * the environment after it, so a change to either shows in the next Path or File.
 */
#include "engine/services/config_folder.hpp"

#include <cstdlib>

namespace engine {
namespace {
std::string& Override() {
    static std::string path;
    return path;
}
}  // namespace

std::string ConfigFolder::Path() {
    if (!Override().empty()) return Override();
    // A variable that is set but empty falls through to the next choice.
    if (const char* d = std::getenv("HOPLARK_CONFIG_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/hoplark";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/hoplark";
    return "/tmp/hoplark-config";
}

void ConfigFolder::SetPath(std::string path) { Override() = std::move(path); }

std::string ConfigFolder::File(const std::string& name) { return Path() + "/" + name; }

}  // namespace engine

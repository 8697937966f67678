/*
 * Maps font names to candidate files in one table shared by the whole process and guarded by a
 * mutex. PathOf works on a copy from CandidatesOf, so the disk is checked without holding the
 * lock.
 */
#include "engine/ui/font.hpp"

#include <filesystem>
#include <map>
#include <mutex>

namespace engine::ui {
namespace {
struct FontTable {
    std::mutex mutex;
    std::map<std::string, std::vector<std::string>> paths;
    FontTable() { Builtins(); }
    void Builtins() {
        paths.clear();
        paths[Fonts::DEFAULT] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
        paths[Fonts::JAPANESE] = {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                                  "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"};
    }
};
FontTable& T() {
    static FontTable t;
    return t;
}
}  // namespace

void Fonts::Register(const std::string& name, const std::string& path) {
    std::lock_guard lock(T().mutex);
    // Replaces the whole candidate list, built-in paths included.
    T().paths[name] = {path};
}

std::vector<std::string> Fonts::CandidatesOf(const std::string& name) {
    std::lock_guard lock(T().mutex);
    auto it = T().paths.find(name);
    return it == T().paths.end() ? std::vector<std::string>{} : it->second;
}

std::string Fonts::PathOf(const std::string& name) {
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code ec;
    for (const auto& p : CandidatesOf(name))
        if (std::filesystem::is_regular_file(p, ec)) return p;
    return "";
}

// The two built-in fonts name each other, so following fallbacks repeatedly never ends; a caller
// must stop by itself.
std::string Fonts::FallbackOf(const std::string& name) { return name == DEFAULT ? JAPANESE : DEFAULT; }

void Fonts::Reset() {
    std::lock_guard lock(T().mutex);
    T().Builtins();
}

}  // namespace engine::ui

/*
 * Finds files below one resource folder and loads them as text, bytes or JSON. Root settles on the
 * folder at first use and keeps it. LoadText and LoadBytes go through FindPath, LoadJson builds on
 * LoadText, and LoadAllOfType walks a folder by itself. A path that is not found gives an empty
 * result without a log line, whereas a file that is found but cannot be read or parsed is logged.
 */
#include "engine/storage/resources.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/storage/file_util.hpp"

namespace engine {
namespace {
std::string& RootRef() {
    static std::string root;
    return root;
}
std::string ExeDir() {
    char buf[4096];
    // readlink does not end the text with a zero byte, so one byte is held back for it.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = 0;
    return std::filesystem::path(buf).parent_path().string();
}
}  // namespace

const std::string& Resources::Root() {
    auto& r = RootRef();
    // Empty means not yet chosen, so SetRoot with an empty text makes the next call choose again.
    if (r.empty()) {
        std::error_code ec;
        // The variable is taken as given, without a check that the folder exists; the folder
        // beside the program is used just when it is there.
        if (const char* env = std::getenv("HOPLARK_RESOURCES"); env && *env) r = env;
        else if (auto beside = ExeDir() + "/resources"; std::filesystem::is_directory(beside, ec)) r = beside;
        else r = HOPLARK_SOURCE_RESOURCES;
    }
    return r;
}

void Resources::SetRoot(std::string root) { RootRef() = std::move(root); }

std::optional<std::string> Resources::FindPath(std::string_view path) {
    // The test is for two dots anywhere, so a name such as "a..b" is refused as well.
    if (path.find("..") != std::string_view::npos) return std::nullopt;  // stays inside the folder
    const std::string base = JoinPath(Root(), std::string(path));
    std::error_code ec;
    // The exact name is tried first: "levels/one" looks for that file, then "levels/one.json",
    // then "levels/one.txt".
    for (const char* ext : {"", ".json", ".txt"}) {
        const std::string p = base + ext;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto p = FindPath(path);
    if (!p) return std::nullopt;
    std::string error;
    auto text = ReadFileText(*p, &error);
    if (!text) Log::Error("Resource " + *p + " cannot be read (" + error + ")");
    return text;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto p = FindPath(path);
    if (!p) return std::nullopt;
    std::string error;
    auto bytes = ReadFileBytes(*p, &error);
    if (!bytes) Log::Error("Resource " + *p + " cannot be read (" + error + ")");
    return bytes;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    // Just a failed parse is refused; a valid document that is not an object, such as a list, is
    // returned.
    if (j.is_discarded()) {
        Log::Error("Resource " + std::string(path) + " is not valid JSON");
        return std::nullopt;
    }
    return j;
}

std::vector<Resources::Asset> Resources::LoadAllOfType(std::string_view typeName, std::string_view folder) {
    std::vector<Asset> out;
    if (folder.find("..") != std::string_view::npos) return out;
    const std::string dir = folder.empty() ? Root() : JoinPath(Root(), std::string(folder));
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified, so sorting gives the same result order for the same files.
    std::sort(files.begin(), files.end());
    // Only files that name the type are parsed.
    const std::string quoted = "\"" + std::string(typeName) + "\"";
    for (const auto& file : files) {
        std::string error;
        auto text = ReadFileText(file.string(), &error);
        if (!text) Log::Error("Resource " + file.string() + " cannot be read (" + error + ")");
        // A cheap text search that spares most of the work of parsing. The quoted name may stand
        // under some other key, so the assetType test below still decides.
        if (!text || text->find(quoted) == std::string::npos) continue;
        auto j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_discarded()) {
            Log::Error("Resource " + file.string() + " is not valid JSON");
            continue;
        }
        // For a list or a plain value the iterator is set to the end, which the next line skips
        // like a missing key.
        const auto type = j.is_object() ? j.find("assetType") : j.end();
        if (type == j.end() || !type->is_string() || type->get<std::string>() != typeName) continue;
        // The asset is named after its file without folder or extension, so "a/one.json" and
        // "b/one.json" both give "one"; the full path tells them apart.
        out.push_back({file.stem().string(), file.string(), std::move(j)});
    }
    return out;
}

}  // namespace engine

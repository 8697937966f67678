/*
 * Resolves a key to a text: the environment first, then the values read from one JSON file, then
 * the caller's fallback. Construction picks the file and Load reads it once, whereas the
 * environment is looked up at each Get and Has. A file that cannot be used leaves the map empty,
 * so lookups go on with the environment and the fallbacks.
 */
#include "engine/services/settings_store.hpp"

#include <cctype>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/services/config_folder.hpp"
#include "engine/storage/file_util.hpp"

namespace engine {
namespace {
std::string DefaultFile(bool* explicitly) {
    // A variable set to the empty text counts as unset.
    if (const char* f = std::getenv("HOPLARK_SETTINGS_FILE"); f && *f) {
        *explicitly = true;
        return f;
    }
    *explicitly = false;
    return ConfigFolder::File("settings.json");
}
}  // namespace

SettingsStore::SettingsStore() {
    bool explicitly = false;
    file_ = DefaultFile(&explicitly);
    Load(explicitly);
}

SettingsStore::SettingsStore(std::string file, bool fileNamedExplicitly) : file_(std::move(file)) {
    Load(fileNamedExplicitly);
}

void SettingsStore::Load(bool fileNamedExplicitly) {
    std::string error;
    const auto text = ReadFileText(file_, &error, MAX_FILE_SIZE);
    if (!text) {
        // ReadFileText leaves error empty for a missing file, which is logged just when the file
        // was named explicitly.
        if (!error.empty())
            Log::Error("Settings file " + file_ + " cannot be read (" + error + "); using the built-in defaults");
        else if (fileNamedExplicitly)
            Log::Error("Settings file " + file_ + " is missing; using the built-in defaults");
        return;
    }
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    // With exceptions off, malformed text parses to a discarded value, which is not an object
    // either.
    if (!j.is_object()) {
        Log::Error("Settings file " + file_ + " is not a JSON object of texts; using the built-in defaults");
        return;
    }
    bool skipped = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.value().is_string()) values_[it.key()] = it.value().get<std::string>();
        else skipped = true;
    }
    if (skipped) Log::Error("Settings file " + file_ + " holds values that are not texts; they are ignored");
}

// For example, "_server-url" gives HOPLARK_SERVER_URL. Keys such as "a.b" and "a_b" share one
// variable.
std::string SettingsStore::EnvName(std::string_view key) {
    std::string out = "HOPLARK_";
    size_t i = 0;
    while (i < key.size() && key[i] == '_') ++i;
    for (; i < key.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(key[i]);
        out += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
    }
    return out;
}

std::string SettingsStore::Get(std::string_view key, std::string_view fallback) const {
    // Unlike the file variable above, one set to the empty text still wins here over the file and
    // the fallback.
    if (const char* v = std::getenv(EnvName(key).c_str()); v) return v;
    if (auto it = values_.find(key); it != values_.end()) return it->second;
    return std::string(fallback);
}

bool SettingsStore::Has(std::string_view key) const {
    return std::getenv(EnvName(key).c_str()) != nullptr || values_.find(key) != values_.end();
}

}  // namespace engine

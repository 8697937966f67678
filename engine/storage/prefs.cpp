/*
 * Holds the preferences as one JSON object in memory and writes the whole of it back after a
 * change. Data is the gateway: it loads the file on first access, after Reload, or when the data
 * folder has changed, and the getters and setters go through it. Setters then call Flush, which
 * replaces the file atomically. The leaveFile flag blocks that write when the file on disk could
 * be neither used nor moved aside.
 */
#include "engine/storage/prefs.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/file_util.hpp"

namespace engine {
namespace {
struct PrefsState {
    bool loaded = false;
    std::string path;
    nlohmann::json data = nlohmann::json::object();
    bool leaveFile = false;   // the file could not be read: it is not written over this run
    bool writeFailed = false; // the last write failed (logged once until one succeeds)
};
PrefsState& S() {
    static PrefsState s;
    return s;
}
nlohmann::json& Data() {
    auto& s = S();
    const std::string path = JoinPath(Application::persistentDataPath(), "prefs.json");
    // Comparing the path makes a changed data folder load its own file, with the flags of the old
    // one cleared.
    if (!s.loaded || s.path != path) {
        s.loaded = true;
        s.path = path;
        s.data = nlohmann::json::object();
        s.leaveFile = false;
        s.writeFailed = false;
        RemoveLeftoverTemporaries(path);
        std::string error;
        if (auto text = ReadFileText(path, &error)) {
            auto parsed = nlohmann::json::parse(*text, nullptr, false);
            if (parsed.is_object()) {
                s.data = std::move(parsed);
            } else if (auto kept = KeepAsDamaged(path, &error)) {
                Log::Error("Preferences file " + path + " is not readable; kept as " + *kept + "; using defaults");
            } else {
                s.leaveFile = true;
                Log::Error("Preferences file " + path + " is not readable and could not be moved aside (" + error +
                           "); using defaults and leaving it as it is");
            }
        } else if (!error.empty()) {
            s.leaveFile = true;
            Log::Error("Preferences file " + path + " cannot be read (" + error +
                       "); using defaults and leaving it as it is");
        }
    }
    return s.data;
}
void Flush() {
    auto& s = S();
    // Changes then live in memory until the next load. Callers have gone through Data first, so
    // the flag belongs to the current folder.
    if (s.leaveFile) return;
    std::string err;
    if (WriteFileAtomic(s.path, Data().dump(2), &err)) {
        s.writeFailed = false;
    } else if (!s.writeFailed) {
        s.writeFailed = true;
        Log::Error("Preferences not saved: " + err);
    }
}
}  // namespace

bool Prefs::HasKey(std::string_view key) { return Data().contains(std::string(key)); }
void Prefs::DeleteKey(std::string_view key) {
    Data().erase(std::string(key));
    Flush();
}
void Prefs::DeleteAll() {
    // The call to Data loads the file first, so an unusable one is still moved aside before the
    // empty object is written.
    Data() = nlohmann::json::object();
    Flush();
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Data()[std::string(key)] = std::string(value);
    Flush();
}
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    auto& d = Data();
    auto it = d.find(std::string(key));
    // A value of another type counts as absent and gives the fallback; the same holds for the
    // numbers below.
    return it != d.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}
void Prefs::SetInt(std::string_view key, int value) {
    Data()[std::string(key)] = value;
    Flush();
}
int Prefs::GetInt(std::string_view key, int fallback) {
    auto& d = Data();
    auto it = d.find(std::string(key));
    // A number stored as 2.0 is not an integer to the JSON library, so it gives the fallback here.
    return it != d.end() && it->is_number_integer() ? it->get<int>() : fallback;
}
void Prefs::SetFloat(std::string_view key, float value) {
    Data()[std::string(key)] = value;
    Flush();
}
float Prefs::GetFloat(std::string_view key, float fallback) {
    auto& d = Data();
    auto it = d.find(std::string(key));
    // Whole numbers are accepted too: a 3 stored by SetInt reads back as 3.0.
    return it != d.end() && it->is_number() ? it->get<float>() : fallback;
}
// The data stays in memory until the next access replaces it; changes that did not reach the file
// are lost then.
void Prefs::Reload() { S().loaded = false; }

}  // namespace engine

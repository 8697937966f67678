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
};
PrefsState& S() {
    static PrefsState s;
    return s;
}
nlohmann::json& Data() {
    auto& s = S();
    const std::string path = JoinPath(Application::persistentDataPath(), "prefs.json");
    if (!s.loaded || s.path != path) {
        s.loaded = true;
        s.path = path;
        s.data = nlohmann::json::object();
        if (auto text = ReadFileText(path)) {
            auto parsed = nlohmann::json::parse(*text, nullptr, false);
            if (parsed.is_object()) s.data = std::move(parsed);
            else Log::Error("Preferences file " + path + " is not readable; using defaults");
        }
    }
    return s.data;
}
void Flush() {
    std::string err;
    if (!WriteFileAtomic(S().path, Data().dump(2), &err)) Log::Error("Preferences not saved: " + err);
}
}  // namespace

bool Prefs::HasKey(std::string_view key) { return Data().contains(std::string(key)); }
void Prefs::DeleteKey(std::string_view key) {
    Data().erase(std::string(key));
    Flush();
}
void Prefs::DeleteAll() {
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
    return it != d.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}
void Prefs::SetInt(std::string_view key, int value) {
    Data()[std::string(key)] = value;
    Flush();
}
int Prefs::GetInt(std::string_view key, int fallback) {
    auto& d = Data();
    auto it = d.find(std::string(key));
    return it != d.end() && it->is_number_integer() ? it->get<int>() : fallback;
}
void Prefs::SetFloat(std::string_view key, float value) {
    Data()[std::string(key)] = value;
    Flush();
}
float Prefs::GetFloat(std::string_view key, float fallback) {
    auto& d = Data();
    auto it = d.find(std::string(key));
    return it != d.end() && it->is_number() ? it->get<float>() : fallback;
}
void Prefs::Reload() { S().loaded = false; }

}  // namespace engine

#pragma once
// The preferences store: strings, integers and floats by key, kept in "prefs.json" in the
// persistent data folder and written at each change.
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int fallback = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float fallback = 0);
    // Forgets what was read so the next access reads the file again (after the data folder changes).
    static void Reload();
};

}  // namespace engine

#pragma once
// Addresses, identifiers and passwords the game needs, kept out of the code: each value comes from
// the environment (HOPLARK_<KEY>), else from the settings file, else from the caller's harmless
// default. The file is a JSON object of strings: $HOPLARK_SETTINGS_FILE, else "settings.json" in
// the configuration folder. Values are never written to the log.
#include <map>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore {
public:
    // Larger files are refused.
    static constexpr size_t MAX_FILE_SIZE = 1024 * 1024;

    // Reads the file now. A missing file named by $HOPLARK_SETTINGS_FILE, a malformed file or one
    // that cannot be read (a folder, a FIFO, too large) gives one error line and no values.
    SettingsStore();
    explicit SettingsStore(std::string file, bool fileNamedExplicitly);

    std::string Get(std::string_view key, std::string_view fallback) const;
    bool Has(std::string_view key) const;
    const std::string& file() const { return file_; }

    // The environment variable that overrides key: "HOPLARK_" + the key in upper case, leading
    // underscores dropped, other characters than letters and digits as "_".
    static std::string EnvName(std::string_view key);

private:
    void Load(bool fileNamedExplicitly);
    std::string file_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine

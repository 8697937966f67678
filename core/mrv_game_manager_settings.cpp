// The manager's settings: addresses, identifiers and the remote service's password. Each comes
// from the settings store (environment variable HOPLARK_<NAME>, else the settings file) and falls
// back to a harmless default here. No real address, identifier or password is kept in the code.
#include <charconv>
#include <cmath>
#include <map>
#include <mutex>

#include "core/mrv_game_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/services/services.hpp"

namespace morvane {
namespace {

// One row of the defaults table. The name serves as the store key, as the cache key and as the
// name of the accessor that HOPLARK_SETTING generates, so all three have to be renamed together.
struct Setting {
    const char* name;
    const char* fallback;
};

// The defaults point at reserved example addresses and plain local identifiers.
constexpr Setting SETTINGS[] = {
    // No address: no request is made and the built-in tables stay.
    {"SPREADSHEET_URL", ""},
    {"SPREADSHEET_PW", ""},
    {"SPREADSHEET_ID", "hoplark-level-tables"},
    {"SPREADSHEET_ID_DEBUG", "hoplark-level-tables-debug"},
    {"SPREADSHEET_TIME_OUT", "10"},
    {"PRIVACY_POLICY_URL", "https://example.com/hoplark/privacy"},
    {"ANDROID_APP_STOREURL", "https://example.com/hoplark/store/android/developer"},
    {"IOS_APP_STOREURL", "https://example.com/hoplark/store/ios/developer"},
    {"ANDROID_APP_URL", "https://example.com/hoplark/store/android"},
    {"IOS_APP_URL", "https://example.com/hoplark/store/ios"},
    {"ANDROID_APP_REVIEW_URL", "https://example.com/hoplark/store/android/review"},
    {"IOS_APP_REVIEW_URL", "https://example.com/hoplark/store/ios/review"},
    {"IOS_APP_ID", "0"},
    {"_LEADERS_BOARD_SCORE", "hoplark.leaderboard.score"},
    {"_LEADERS_BOARD_TOTAL_BLOCK", "hoplark.leaderboard.total_block"},
    {"_ACHIVEMENT_TUTORIAL", "hoplark.achievement.tutorial"},
    {"_ACHIVEMENT_FIRST_COMPLETE", "hoplark.achievement.first_complete"},
    {"_ACHIVEMENT_SCORE50", "hoplark.achievement.score50"},
    {"_ACHIVEMENT_SCORE100", "hoplark.achievement.score100"},
    {"_ACHIVEMENT_SCORE200", "hoplark.achievement.score200"},
    {"_ACHIVEMENT_SCORE500", "hoplark.achievement.score500"},
    {"_ACHIVEMENT_SCORE100_IN_ONE", "hoplark.achievement.score100_in_one"},
};

// The settings as read from the store, shared by the whole process and guarded by mutex. The
// transparent comparator std::less<> lets Value look up a string_view without building a
// std::string first.
struct Cache {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> values;
    bool loaded = false;
};
// A function-local static is built on first use, and the language makes that construction
// thread-safe, so an accessor may run before other globals in the program are ready.
Cache& TheCache() {
    static Cache c;
    return c;
}

// Reads every setting once from the store; the caller holds the cache's lock.
void LoadLocked(Cache& c) {
    // After the first load a setting changed in the store is not seen until ReloadSettings clears
    // this mark.
    if (c.loaded) return;
    auto& store = engine::Services::Settings();
    for (const Setting& s : SETTINGS) c.values[s.name] = store.Get(s.name, s.fallback);
    c.loaded = true;
}

// The name must be a row of SETTINGS, because the result of find is dereferenced without a test
// for end. The reference outlives the lock and points into the map: it stays good until
// ReloadSettings clears the values, so a caller that keeps a setting across a reload needs a copy.
const std::string& Value(std::string_view name) {
    auto& c = TheCache();
    std::lock_guard lock(c.mutex);
    LoadLocked(c);
    return c.values.find(name)->second;
}

}  // namespace

// Fills the cache ahead of use. Calling it is optional, since Value loads on demand as well.
void MRVGameManager::LoadSettings() {
    auto& c = TheCache();
    std::lock_guard lock(c.mutex);
    LoadLocked(c);
}

// Reads nothing itself. It empties the cache, and the next accessor or LoadSettings call fetches
// every row again.
void MRVGameManager::ReloadSettings() {
    auto& c = TheCache();
    std::lock_guard lock(c.mutex);
    c.loaded = false;
    c.values.clear();
}

// #NAME turns the argument into a string, so HOPLARK_SETTING(IOS_APP_ID) defines IOS_APP_ID()
// returning Value("IOS_APP_ID"). A new accessor also needs its row in SETTINGS.
#define HOPLARK_SETTING(NAME) \
    const std::string& MRVGameManager::NAME() { return Value(#NAME); }
HOPLARK_SETTING(SPREADSHEET_URL)
HOPLARK_SETTING(SPREADSHEET_PW)
#undef HOPLARK_SETTING
#define HOPLARK_SETTING(NAME) \
    const std::string& MRVGameManagerTables::NAME() { return Value(#NAME); }
HOPLARK_SETTING(SPREADSHEET_ID)
HOPLARK_SETTING(SPREADSHEET_ID_DEBUG)
#undef HOPLARK_SETTING
#define HOPLARK_SETTING(NAME) \
    const std::string& MRVGameManager::NAME() { return Value(#NAME); }
HOPLARK_SETTING(PRIVACY_POLICY_URL)
HOPLARK_SETTING(ANDROID_APP_STOREURL)
HOPLARK_SETTING(IOS_APP_STOREURL)
HOPLARK_SETTING(ANDROID_APP_URL)
HOPLARK_SETTING(IOS_APP_URL)
HOPLARK_SETTING(ANDROID_APP_REVIEW_URL)
HOPLARK_SETTING(IOS_APP_REVIEW_URL)
HOPLARK_SETTING(IOS_APP_ID)
HOPLARK_SETTING(_LEADERS_BOARD_SCORE)
HOPLARK_SETTING(_LEADERS_BOARD_TOTAL_BLOCK)
HOPLARK_SETTING(_ACHIVEMENT_TUTORIAL)
HOPLARK_SETTING(_ACHIVEMENT_FIRST_COMPLETE)
HOPLARK_SETTING(_ACHIVEMENT_SCORE50)
HOPLARK_SETTING(_ACHIVEMENT_SCORE100)
HOPLARK_SETTING(_ACHIVEMENT_SCORE200)
HOPLARK_SETTING(_ACHIVEMENT_SCORE500)
HOPLARK_SETTING(_ACHIVEMENT_SCORE100_IN_ONE)
#undef HOPLARK_SETTING

float MRVGameManager::SpreadsheetTimeOut() {
    const std::string& text = Value("SPREADSHEET_TIME_OUT");
    float seconds = 0;
    // from_chars ignores the locale and skips no leading spaces. "10" gives 10, while "10s" stops
    // at the s, so end falls short of the text's end and the whole value is refused. "inf" parses
    // but fails the isfinite test, and "-3" fails the last one.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds <= 0) {
        engine::Log::Warning("Setting SPREADSHEET_TIME_OUT is not a positive number of seconds; " +
                             engine::math::FloatToString(SPREADSHEET_TIME_OUT) + " is used");
        return SPREADSHEET_TIME_OUT;
    }
    return seconds;
}

}  // namespace morvane

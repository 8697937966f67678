// The manager's small helpers: platform answers, resources, colours, numbers, the log line,
// scene moves and outside pages.
#include <chrono>
#include <climits>
#include <optional>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <locale>

#include "core/mrv_game_manager.hpp"
#include "engine/core/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/resources.hpp"

namespace morvane {
namespace {

// The group separator and group sizes of the current culture: the program's locale when it
// groups digits, else the user's environment locale, else the invariant culture (",", threes).
struct Grouping {
    // The invariant culture's values: "\3" is one char of value 3, not the digit '3'.
    std::string separator = ",";
    std::string sizes = "\3";
};

// The program's locale is asked on each call, so a later change of it takes effect; the user's
// locale is looked up once and kept.
Grouping CurrentGrouping() {
    auto from = [](const std::locale& loc, Grouping* out) {
        const auto& np = std::use_facet<std::numpunct<char>>(loc);
        const std::string g = np.grouping();
        // No sizes, or a first size of zero or less, means that this locale does not group, and
        // the next source is tried.
        if (g.empty() || g[0] <= 0) return false;
        out->separator = std::string(1, np.thousands_sep());
        out->sizes = g;
        return true;
    };
    Grouping g;
    if (from(std::locale(), &g)) return g;
    static const std::optional<Grouping> user = [&]() -> std::optional<Grouping> {
        try {
            // std::locale("") throws when the environment names a locale the system lacks; the
            // catch turns that into "no user grouping".
            Grouping u;
            if (from(std::locale(""), &u)) return u;
        } catch (const std::exception&) {
        }
        return std::nullopt;
    }();
    return user ? *user : Grouping{};
}

// Digits with the separator placed by the group sizes (the last size repeats).
std::string GroupDigits(const std::string& digits, const Grouping& g) {
    // Walks from the last digit to the first, building the result at its front. With sizes "\3",
    // 1234567 gives "1,234,567"; with "\3\2", 12345678 gives "1,23,45,678". Expects digits only,
    // since a minus sign would count as one and turn -123 into "-,123".
    std::string out;
    size_t groupIndex = 0;
    int inGroup = 0;
    int size = g.sizes[0];
    for (size_t i = digits.size(); i-- > 0;) {
        // The separator is written only when another digit follows, so none ever leads the number.
        // CHAR_MAX as a size means no further grouping, as in std::numpunct.
        if (size > 0 && size != CHAR_MAX && inGroup == size) {
            out.insert(0, g.separator);
            inGroup = 0;
            if (groupIndex + 1 < g.sizes.size() && g.sizes[groupIndex + 1] > 0) size = g.sizes[++groupIndex];
        }
        out.insert(out.begin(), digits[i]);
        ++inGroup;
    }
    return out;
}

std::string LocalTimeStamp() {
    // Seconds and milliseconds come from the same reading of the clock, so they cannot disagree.
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&t, &local);
    char buf[40];
    const size_t n = std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &local);
    // Continues at the terminator strftime left; the padding to three digits makes 7 ms read
    // ".007".
    std::snprintf(buf + n, sizeof buf - n, ".%03d", static_cast<int>(ms));
    return buf;
}

// Class and operation from a signature such as "void morvane::LevelController::InitLevel(int)".
bool SplitFunction(std::string_view sig, std::string* cls, std::string* op) {
    // A lambda names the operation it is written in.
    if (auto l = sig.find("::<lambda"); l != std::string_view::npos) sig = sig.substr(0, l);
    // Drop the parameter list: the last ")" and its matching "(".
    const size_t close = sig.rfind(')');
    // Without a parameter list there is no operation to find, and FormatLogLine then writes
    // "unknown".
    if (close == std::string_view::npos) return false;
    int depth = 0;
    size_t open = std::string_view::npos;
    // Counts brackets backwards, so a parameter that itself has parentheses, such as void
    // (*)(int), does not end the search early. Qualifiers after the last ")", such as const, are
    // left out.
    for (size_t i = close + 1; i-- > 0;) {
        if (sig[i] == ')') ++depth;
        else if (sig[i] == '(' && --depth == 0) {
            open = i;
            break;
        }
    }
    if (open == std::string_view::npos || open == 0) return false;
    std::string_view name = sig.substr(0, open);
    // Drop the return type: the text up to the last blank outside template brackets.
    depth = 0;
    // Read from the right, '>' opens a bracket level and '<' closes it. The blank in
    // "std::map<int, int> A::f" after the comma is therefore passed over, and "A::f" remains.
    for (size_t i = name.size(); i-- > 0;) {
        if (name[i] == '>') ++depth;
        else if (name[i] == '<') --depth;
        else if (name[i] == ' ' && depth == 0) {
            name = name.substr(i + 1);
            break;
        }
    }
    // Split at "::" outside template brackets.
    std::vector<std::string_view> parts;
    depth = 0;
    size_t start = 0;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        else if (name[i] == '>') --depth;
        else if (depth == 0 && name[i] == ':' && name[i + 1] == ':') {
            parts.push_back(name.substr(start, i - start));
            start = i + 2;
            ++i;
        }
    }
    // The text after the last "::" is always added, so parts is never empty and back() is valid.
    // "morvane::LevelController::InitLevel" gives three parts: the last becomes the operation, the
    // one before it the class.
    parts.push_back(name.substr(start));
    // Cuts template arguments, so "Pool<int>" becomes "Pool".
    auto plain = [](std::string_view s) { return std::string(s.substr(0, s.find('<'))); };
    *op = plain(parts.back());
    *cls = parts.size() >= 2 ? plain(parts[parts.size() - 2]) : std::string();
    return !op->empty();
}

}  // namespace

// A case-sensitive search anywhere in the model name.
bool MRVGameManager::IsIPad() { return engine::Application::deviceModel().find("iPad") != std::string::npos; }

// A failed load comes back as an empty string, which a caller cannot tell from an empty resource.
std::string MRVGameManager::GetResourceTextString(const std::string& filename) const {
    return engine::Resources::LoadText(filename).value_or(std::string());
}

std::vector<uint8_t> MRVGameManager::GetResourceBinaryData(const std::string& filename) const {
    return engine::Resources::LoadBytes(filename).value_or(std::vector<uint8_t>());
}

// Takes 0xRRGGBB; bits above the lowest 24 are ignored and alpha is always 1. For 0xFF8000 the
// result is red 1.0, green about 0.502, blue 0.
engine::Color MRVGameManager::ToRGBColor(uint32_t val) {
    constexpr float f = 1.0f / 255.0f;
    return engine::Color(static_cast<float>((val >> 16) & 0xFF) * f, static_cast<float>((val >> 8) & 0xFF) * f,
                         static_cast<float>(val & 0xFF) * f, 1.0f);
}

std::string MRVGameManager::GetNumberToString(int64_t number) {
    const bool negative = number < 0;
    // The magnitude as unsigned, so the most negative value has one too.
    const uint64_t mag = negative ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    // Only the magnitude is grouped; the sign is put in front afterwards.
    const std::string grouped = GroupDigits(std::to_string(mag), CurrentGrouping());
    return negative ? "-" + grouped : grouped;
}

std::string MRVGameManager::GetNumberToString(float number) {
    // These must return before the grouping, which would place separators among letters.
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    // A whole number, halves away from zero, as the format writes them.
    const double rounded = std::round(static_cast<double>(number));
    char buf[64];
    // Rounding has already happened, because "%.0f" alone would usually take 2.5 to 2 rather than
    // 3. The largest float has 39 digits, well within the buffer.
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(rounded));
    const std::string grouped = GroupDigits(buf, CurrentGrouping());
    // Tests the rounded value, so -0.4 gives "0" and not "-0".
    return rounded < 0 ? "-" + grouped : grouped;
}

std::string MRVGameManager::FormatLogLine(std::string_view file, unsigned line, std::string_view function,
                                          std::string_view message, bool withMessage) {
    std::string cls, op;
    if (!SplitFunction(function, &cls, &op)) {
        return LocalTimeStamp() + "[MorvaneLog]unknown:" + std::string(withMessage ? message : std::string_view());
    }
    // Accepts both slash kinds, so a path from either style of build is cut to the file name.
    const auto slash = file.find_last_of("/\\");
    const std::string_view fileName = slash == std::string_view::npos ? file : file.substr(slash + 1);
    std::string out = LocalTimeStamp();
    out += "[MorvaneLog]";
    out += fileName;
    out += ':';
    out += std::to_string(line);
    out += "行目 ";
    out += cls;
    out += '.';
    out += op;
    // The message follows the operation name directly; a caller wanting a gap must begin the
    // message with it.
    if (withMessage) out += message;
    return out;
}

// The default argument is evaluated where Log is called, so the line names the caller. A wrapper
// must pass its own caller on, or its own position is logged.
void MRVGameManager::Log(std::source_location caller) {
    engine::Log::Info(FormatLogLine(caller.file_name(), caller.line(), caller.function_name(), {}, false));
}

void MRVGameManager::Log(std::string_view message, std::source_location caller) {
    std::string line;
    // If building the full line throws, the message is still logged in the "unknown" form.
    try {
        line = FormatLogLine(caller.file_name(), caller.line(), caller.function_name(), message, true);
    } catch (const std::exception&) {
        line = LocalTimeStamp() + "[MorvaneLog]unknown:" + std::string(message);
    }
    engine::Log::Info(line);
}

void MRVGameManager::ExitApp() {
    if (IsAndroid()) engine::Application::Quit();
}

void MRVGameManager::MoveScene(AppScene scene) { engine::SceneLoader::LoadSceneAsync(ToString(scene)); }

void MRVGameManager::OpenURL(const std::string& url) { engine::Application::OpenURL(url); }
void MRVGameManager::OpenPrivacyPolicyPage() { OpenURL(PRIVACY_POLICY_URL()); }
// IsIOS() decides the page, and as it returns false here, the Android address is opened.
void MRVGameManager::openAppStore() { OpenURL(IsIOS() ? IOS_APP_STOREURL() : ANDROID_APP_STOREURL()); }

}  // namespace morvane

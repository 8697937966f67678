/*
 * Serves typed settings from a JSON object held in memory. Poll compares a stamp of the file's
 * existence, time and size with the last one, and a difference leads to Read and then the updated
 * event, so handlers already see the new values. The getters look keys up through Find and give
 * the caller's fallback when a key is absent or holds the wrong kind.
 */
#include "engine/services/remote_settings.hpp"

#include <sys/stat.h>

#include <chrono>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/storage/file_util.hpp"

namespace engine {

LocalRemoteSettings::LocalRemoteSettings(std::string file, bool fileNamedExplicitly)
    : file_(std::move(file)), explicit_(fileNamedExplicitly), values_(std::make_unique<nlohmann::json>()) {
    // The first read raises no event, since nobody can have subscribed yet.
    stamp_ = Look();
    Read();
}

LocalRemoteSettings::~LocalRemoteSettings() = default;

// Asked once a second from the frame loop: stat(2) on the name as it is, so no path is built
// (an allocation) per look. The time is only ever compared with an earlier look's. Anything in
// the file's place counts as there, so that a folder or a FIFO is reported when it is read.
LocalRemoteSettings::Stamp LocalRemoteSettings::Look() const {
    Stamp s;
    struct stat st {};
    // A failed stat gives the default stamp, so a file that stays missing compares equal from look
    // to look and is not reported again.
    if (::stat(file_.c_str(), &st) != 0) return s;
    s.exists = true;
    s.time = std::filesystem::file_time_type(std::chrono::duration_cast<std::filesystem::file_time_type::duration>(
        std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
    s.size = static_cast<decltype(s.size)>(st.st_size);
    return s;
}

// Starts from an empty object, so each early return leaves the getters on their fallbacks rather
// than on values from the former contents.
void LocalRemoteSettings::Read() {
    *values_ = nlohmann::json::object();
    if (!stamp_.exists) {
        if (explicit_) Log::Error("Remote settings file " + file_ + " is missing; using the defaults");
        return;
    }
    warned_.clear();
    std::string error;
    const auto text = ReadFileText(file_, &error, MAX_FILE_SIZE);
    if (!text) {
        // No text and no error means the file went away between the look and the read.
        if (!error.empty()) Log::Error("Remote settings file " + file_ + " cannot be read (" + error + "); using the defaults");
        else if (explicit_) Log::Error("Remote settings file " + file_ + " is missing; using the defaults");
        return;
    }
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        Log::Error("Remote settings file " + file_ + " is not a JSON object; using the defaults");
        return;
    }
    *values_ = std::move(j);
}

// Unlike Poll, raises the event even when the file is unchanged. The stamp is taken before
// reading, so a change made during the read still differs at the next look.
void LocalRemoteSettings::Refresh() {
    stamp_ = Look();
    Read();
    updated.Invoke();
}

void LocalRemoteSettings::Poll(double realTime) {
    // After a look at 100 the next is due at 101. If the clock restarts at 2, then 2 + 1 is below
    // 101 and the look happens now instead of 99 seconds later.
    if (realTime + CHECK_INTERVAL < nextCheck_) nextCheck_ = realTime;  // a new clock started
    if (realTime < nextCheck_) return;
    nextCheck_ = realTime + CHECK_INTERVAL;
    const Stamp now = Look();
    if (now == stamp_) return;
    stamp_ = now;
    Read();
    updated.Invoke();
}

// The pointer leads into values_ and holds only until the next Read.
const nlohmann::json* LocalRemoteSettings::Find(std::string_view key) const {
    auto it = values_->find(key);
    return it == values_->end() ? nullptr : &*it;
}

template <class T>
T LocalRemoteSettings::WrongKind(std::string_view key, const char* kind, T fallback) const {
    // The insert succeeds only the first time a key is seen, which limits the warning to one.
    if (warned_.insert(std::string(key)).second)
        Log::Warning("Remote setting " + std::string(key) + " is not " + kind + "; using the default");
    return fallback;
}

// A key whose value is null counts as present, though the typed getters reject it.
bool LocalRemoteSettings::HasKey(std::string_view key) const { return Find(key) != nullptr; }

bool LocalRemoteSettings::GetBool(std::string_view key, bool fallback) const {
    const auto* v = Find(key);
    if (!v) return fallback;
    return v->is_boolean() ? v->get<bool>() : WrongKind(key, "true or false", fallback);
}

int LocalRemoteSettings::GetInt(std::string_view key, int fallback) const {
    const auto* v = Find(key);
    if (!v) return fallback;
    // Unsigned values are tested first because is_number_integer is true for them as well.
    // 3000000000 is above 2147483647 and ends in the fallback with a warning, -5 passes through
    // the signed branch, and 3.0 is a floating-point value that matches neither.
    if (v->is_number_unsigned()) {
        const auto n = v->get<uint64_t>();
        if (n <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
    } else if (v->is_number_integer()) {
        const auto n = v->get<int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
    }
    return WrongKind(key, "a whole number in the range of a 32-bit integer", fallback);
}

float LocalRemoteSettings::GetFloat(std::string_view key, float fallback) const {
    const auto* v = Find(key);
    if (!v) return fallback;
    return v->is_number() ? v->get<float>() : WrongKind(key, "a number", fallback);
}

std::string LocalRemoteSettings::GetString(std::string_view key, std::string_view fallback) const {
    const auto* v = Find(key);
    if (!v) return std::string(fallback);
    return v->is_string() ? v->get<std::string>() : WrongKind(key, "a text", std::string(fallback));
}

}  // namespace engine

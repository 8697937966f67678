#include "engine/services/remote_settings.hpp"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/storage/file_util.hpp"

namespace engine {

LocalRemoteSettings::LocalRemoteSettings(std::string file, bool fileNamedExplicitly)
    : file_(std::move(file)), explicit_(fileNamedExplicitly), values_(std::make_unique<nlohmann::json>()) {
    stamp_ = Look();
    Read();
}

LocalRemoteSettings::~LocalRemoteSettings() = default;

LocalRemoteSettings::Stamp LocalRemoteSettings::Look() const {
    Stamp s;
    std::error_code ec;
    s.exists = std::filesystem::is_regular_file(file_, ec);
    if (s.exists) {
        s.time = std::filesystem::last_write_time(file_, ec);
        s.size = std::filesystem::file_size(file_, ec);
    }
    return s;
}

void LocalRemoteSettings::Read() {
    *values_ = nlohmann::json::object();
    if (!stamp_.exists) {
        if (explicit_) Log::Error("Remote settings file " + file_ + " is missing; using the defaults");
        return;
    }
    const auto text = ReadFileText(file_);
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object()) {
        Log::Error("Remote settings file " + file_ + " is not a JSON object; using the defaults");
        return;
    }
    *values_ = std::move(j);
}

void LocalRemoteSettings::Refresh() {
    stamp_ = Look();
    Read();
    updated.Invoke();
}

void LocalRemoteSettings::Poll(double realTime) {
    if (realTime + CHECK_INTERVAL < nextCheck_) nextCheck_ = realTime;  // a new clock started
    if (realTime < nextCheck_) return;
    nextCheck_ = realTime + CHECK_INTERVAL;
    const Stamp now = Look();
    if (now == stamp_) return;
    stamp_ = now;
    Read();
    updated.Invoke();
}

const nlohmann::json* LocalRemoteSettings::Find(std::string_view key) const {
    auto it = values_->find(key);
    return it == values_->end() ? nullptr : &*it;
}

bool LocalRemoteSettings::HasKey(std::string_view key) const { return Find(key) != nullptr; }

bool LocalRemoteSettings::GetBool(std::string_view key, bool fallback) const {
    const auto* v = Find(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

int LocalRemoteSettings::GetInt(std::string_view key, int fallback) const {
    const auto* v = Find(key);
    if (!v) return fallback;
    if (v->is_number_unsigned()) {
        const auto n = v->get<uint64_t>();
        if (n <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
    } else if (v->is_number_integer()) {
        const auto n = v->get<int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
    }
    return fallback;
}

float LocalRemoteSettings::GetFloat(std::string_view key, float fallback) const {
    const auto* v = Find(key);
    return v && v->is_number() ? v->get<float>() : fallback;
}

std::string LocalRemoteSettings::GetString(std::string_view key, std::string_view fallback) const {
    const auto* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

}  // namespace engine

#pragma once
// Remote settings: typed values by key with the caller's default, and an update event. The local
// service reads a JSON object from a file ("remote_settings.json" in the configuration folder, or
// the file given with --remote-settings) and looks at the file about once a second; when it has
// changed it is read again and the update event is raised on the main thread.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/event.hpp"

namespace engine {

class RemoteSettingsService {
public:
    virtual ~RemoteSettingsService() = default;
    virtual bool GetBool(std::string_view key, bool fallback) const = 0;
    virtual int GetInt(std::string_view key, int fallback) const = 0;
    virtual float GetFloat(std::string_view key, float fallback) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    // Called by the frame loop with the real time in seconds.
    virtual void Poll(double /*realTime*/) {}

    Event<> updated;
};

class LocalRemoteSettings : public RemoteSettingsService {
public:
    static constexpr double CHECK_INTERVAL = 1.0;
    // Larger files are refused.
    static constexpr size_t MAX_FILE_SIZE = 1024 * 1024;

    // fileNamedExplicitly: the file was asked for (a missing one is then an error, not the usual case).
    LocalRemoteSettings(std::string file, bool fileNamedExplicitly);
    ~LocalRemoteSettings() override;

    bool GetBool(std::string_view key, bool fallback) const override;
    int GetInt(std::string_view key, int fallback) const override;
    float GetFloat(std::string_view key, float fallback) const override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    bool HasKey(std::string_view key) const override;
    void Poll(double realTime) override;

    // Reads the file again now and raises the update event.
    void Refresh();
    const std::string& file() const { return file_; }

private:
    struct Stamp {
        bool exists = false;
        std::filesystem::file_time_type time{};
        uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp Look() const;
    void Read();
    const nlohmann::json* Find(std::string_view key) const;
    // One warning per key and file content for a value of the wrong kind; returns fallback.
    template <class T>
    T WrongKind(std::string_view key, const char* kind, T fallback) const;

    std::string file_;
    bool explicit_;
    std::unique_ptr<nlohmann::json> values_;  // held by pointer so the header needs no JSON parser
    Stamp stamp_;
    mutable std::set<std::string, std::less<>> warned_;
    double nextCheck_ = -1;
};

}  // namespace engine

/*
 * Answers the dependency check on a worker thread, passes tokens and messages straight to their
 * subscribers, and collects analytics events as JSON lines in memory. LogEvent only adds to the
 * buffer; Flush appends it to the file, and bufferMutex_ guards the buffer and its path between
 * the two.
 */
#include "engine/services/messaging.hpp"

#include <chrono>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/file_util.hpp"

namespace engine {

const char* ToString(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

// The worker is joined first because its continuation may still log events, which the Flush after
// it then writes.
LocalMessaging::~LocalMessaging() {
    Join();
    Flush();
}

void LocalMessaging::Join() {
    if (worker_.joinable()) worker_.join();
}

void LocalMessaging::CheckDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    // Assigning to a std::thread that is still joinable ends the program, so the earlier check is
    // waited for. A continuation must therefore not start another check itself, as it would be
    // joining its own thread.
    Join();
    // Copied on the calling thread, so a later SetCheckResult affects only the next check.
    const DependencyStatus result = checkResult_;
    worker_ = std::thread([continuation = std::move(continuation), result] {
        if (continuation) continuation(result);
    });
}

Connection LocalMessaging::OnTokenReceived(TokenHandler handler) { return tokenEvent_.Subscribe(std::move(handler)); }
Connection LocalMessaging::OnMessageReceived(MessageHandler handler) {
    return messageEvent_.Subscribe(std::move(handler));
}

void LocalMessaging::DeliverToken(const TokenReceivedEvent& e) { tokenEvent_.Invoke(SENDER, e); }
void LocalMessaging::DeliverMessage(const MessageReceivedEvent& e) { messageEvent_.Invoke(SENDER, e); }

void LocalMessaging::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    nlohmann::json line;
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    line["time"] = stamp;
    line["event"] = std::string(name);
    line["params"] = nlohmann::json::object();
    for (auto& p : parameters)
        std::visit([&](auto& v) { line["params"][p.name] = v; }, p.value);
    const std::string path = JoinPath(Application::persistentDataPath(), ANALYTICS_FILE);
    // Lines buffered for the former folder go to their own file before the path changes. This
    // comes before the lock because Flush takes the same non-recursive mutex.
    if (path != bufferPath_) Flush();
    std::lock_guard lock(bufferMutex_);
    bufferPath_ = path;
    buffer_ += line.dump();
    buffer_ += '\n';
}

void LocalMessaging::Flush() {
    std::string out, path;
    {
        std::lock_guard lock(bufferMutex_);
        if (buffer_.empty()) return;  // the frame loop calls this every frame: nothing copied then
        // Swapping under the lock leaves the slow file write outside it, so LogEvent does not wait
        // for the disk.
        out.swap(buffer_);
        path = bufferPath_;
    }
    std::ofstream f(path, std::ios::app | std::ios::binary);
    f << out;
    if (!f) Log::Warning("Analytics events could not be written to " + path);
}

}  // namespace engine

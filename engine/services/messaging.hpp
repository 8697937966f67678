#pragma once
// Push messaging and analytics. The dependency check answers on a worker thread; token and message
// events reach their handlers on the thread that delivers them. The local client answers the check
// with AVAILABLE, receives no pushes (tests deliver them), and appends analytics events as JSON
// lines to "analytics.jsonl" in the data folder.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "engine/core/event.hpp"

namespace engine {

// The dependency status; the first value means the services can be used.
enum class DependencyStatus { Available = 0, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableUpdating, UnavailableOther };
const char* ToString(DependencyStatus s);

struct TokenReceivedEvent {
    std::string token;
};
struct MessageReceivedEvent {
    std::string from;
    std::map<std::string, std::string> data;
};

// Standard analytics event and parameter names.
namespace analytics {
inline constexpr const char* EVENT_SELECT_CONTENT = "select_content";
inline constexpr const char* EVENT_LEVEL_START = "level_start";
inline constexpr const char* EVENT_LEVEL_UP = "level_up";
inline constexpr const char* EVENT_POST_SCORE = "post_score";
inline constexpr const char* EVENT_SHARE = "share";
inline constexpr const char* PARAM_CONTENT_TYPE = "content_type";
inline constexpr const char* PARAM_LEVEL = "level";
inline constexpr const char* PARAM_SCORE = "score";
}  // namespace analytics

struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

class MessagingService {
public:
    using TokenHandler = std::function<void(const std::string& sender, const TokenReceivedEvent&)>;
    using MessageHandler = std::function<void(const std::string& sender, const MessageReceivedEvent&)>;

    virtual ~MessagingService() = default;
    // The continuation runs once, on a worker thread.
    virtual void CheckDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
    virtual Connection OnTokenReceived(TokenHandler handler) = 0;
    virtual Connection OnMessageReceived(MessageHandler handler) = 0;
    virtual void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) = 0;
    // Writes what is buffered (the frame loop calls it once per frame, and it runs when the client goes).
    virtual void Flush() {}
};

class LocalMessaging : public MessagingService {
public:
    static constexpr const char* ANALYTICS_FILE = "analytics.jsonl";
    static constexpr const char* SENDER = "local";

    ~LocalMessaging() override;

    void CheckDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
    Connection OnTokenReceived(TokenHandler handler) override;
    Connection OnMessageReceived(MessageHandler handler) override;
    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) override;
    void Flush() override;

    // Delivery of a token or a push message, as the platform would do it (tests use these).
    void DeliverToken(const TokenReceivedEvent& e);
    void DeliverMessage(const MessageReceivedEvent& e);
    // Waits for the dependency check's worker to finish.
    void Join();
    // The status the next dependency check answers (tests try the unavailable path).
    void SetCheckResult(DependencyStatus s) { checkResult_ = s; }
    size_t TokenHandlerCount() const { return tokenEvent_.Count(); }
    size_t MessageHandlerCount() const { return messageEvent_.Count(); }

private:
    std::thread worker_;
    DependencyStatus checkResult_ = DependencyStatus::Available;
    Event<const std::string&, const TokenReceivedEvent&> tokenEvent_;
    Event<const std::string&, const MessageReceivedEvent&> messageEvent_;
    std::mutex bufferMutex_;
    std::string buffer_;
    std::string bufferPath_;  // the file the buffered lines belong to
};

}  // namespace engine

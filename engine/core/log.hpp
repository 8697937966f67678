#pragma once
// Log: information, warning and error lines to stderr and to any attached sinks.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug lines reach stderr only when the stderr level is lowered to Debug.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    // Whether a line at this level goes anywhere (stderr or a sink): callers on the frame path
    // build the text of a debug line only then.
    static bool Wants(LogLevel level);

    // Lines at or above this level reach stderr (sinks always get every line).
    static void SetStderrLevel(LogLevel level);
    static void SetStderrEnabled(bool enabled);
};

// Collects every line written while it lives; tests read it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear();

private:
    friend class Log;
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace engine

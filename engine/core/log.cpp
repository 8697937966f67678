/*
 * Each log line goes through Write, which prints it to stderr if the level passes and then copies
 * it into every registered LogCapture. A capture registers itself on construction and leaves on
 * destruction. One mutex guards the list of captures and each capture has its own for its lines;
 * Write takes the list's first, then the capture's.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
// Built on first use, so a log call made during another file's static initialisation finds it
// ready; the same holds for the list below.
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
std::vector<LogCapture*>& Sinks() {
    static std::vector<LogCapture*> sinks;
    return sinks;
}
LogLevel g_stderrLevel = LogLevel::Info;
bool g_stderrEnabled = true;
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "Debug: ";
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "Warning: ";
        case LogLevel::Error: return "Error: ";
    }
    return "";
}
}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::SetStderrLevel(LogLevel level) { g_stderrLevel = level; }
void Log::SetStderrEnabled(bool enabled) { g_stderrEnabled = enabled; }

bool Log::Wants(LogLevel level) {
    std::lock_guard lock(SinkMutex());
    // One attached capture makes this true for every level, even with stderr off.
    return (g_stderrEnabled && level >= g_stderrLevel) || !Sinks().empty();
}

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(SinkMutex());
    if (g_stderrEnabled && level >= g_stderrLevel) {
        // The precision bounds the read, because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    for (LogCapture* sink : Sinks()) {
        std::lock_guard inner(sink->mutex_);
        sink->lines_.push_back({level, std::string(text)});
    }
}

LogCapture::LogCapture() {
    std::lock_guard lock(SinkMutex());
    Sinks().push_back(this);
}
LogCapture::~LogCapture() {
    // Write holds this mutex while it walks the list, so the capture cannot go away while a line
    // is being added to it.
    std::lock_guard lock(SinkMutex());
    auto& s = Sinks();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}
std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}
bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}
// Counts matching lines, not occurrences: "aa" counts once for "a". An empty fragment matches
// every line.
size_t LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}
void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine

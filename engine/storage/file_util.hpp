#pragma once
// Whole-file reads and atomic whole-file writes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path);
std::optional<std::string> ReadFileText(const std::string& path);
// Writes a temporary file beside path, flushes it to disk and renames it over path, so a crash
// leaves either the old or the new file. On failure returns false and fills error.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size, std::string* error = nullptr);
inline bool WriteFileAtomic(const std::string& path, const std::string& text, std::string* error = nullptr) {
    return WriteFileAtomic(path, text.data(), text.size(), error);
}
inline bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr) {
    return WriteFileAtomic(path, bytes.data(), bytes.size(), error);
}
std::string JoinPath(const std::string& dir, const std::string& name);

}  // namespace engine

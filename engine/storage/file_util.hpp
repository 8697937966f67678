#pragma once
// Whole-file reads and atomic whole-file writes.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {

inline constexpr size_t NO_SIZE_LIMIT = std::numeric_limits<size_t>::max();

// Reads a whole regular file. Nothing when it is missing (error left empty) or cannot be read:
// a folder, a FIFO or a device in its place, no permission, a read that fails part-way, or more
// than maxSize bytes; error then says why. Never blocks on a FIFO and never throws.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, std::string* error = nullptr,
                                                  size_t maxSize = NO_SIZE_LIMIT);
std::optional<std::string> ReadFileText(const std::string& path, std::string* error = nullptr,
                                        size_t maxSize = NO_SIZE_LIMIT);

// Writes a temporary file beside path, flushes it to disk, renames it over path and flushes the
// folder, so a crash leaves either the old or the new file. On failure returns false and fills error.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size, std::string* error = nullptr);
inline bool WriteFileAtomic(const std::string& path, const std::string& text, std::string* error = nullptr) {
    return WriteFileAtomic(path, text.data(), text.size(), error);
}
inline bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr) {
    return WriteFileAtomic(path, bytes.data(), bytes.size(), error);
}

// Writes the whole buffer to a new file (replacing one of that name), without flushing it to disk.
bool WriteNewFile(const std::string& path, const void* data, size_t size, std::string* error = nullptr);
// Flushes a file's data, or a folder's entries, to disk.
bool SyncPath(const std::string& path, bool folder, std::string* error = nullptr);

// Moves a file the game cannot use out of the way as "<path>.damaged-<local time>" so that
// nothing the player had is replaced without a copy. The new name, or nothing (error filled).
std::optional<std::string> KeepAsDamaged(const std::string& path, std::string* error = nullptr);

// Removes the temporary files WriteFileAtomic leaves beside path when the process is killed.
void RemoveLeftoverTemporaries(const std::string& path);

std::string JoinPath(const std::string& dir, const std::string& name);

}  // namespace engine

/*
 * Reads whole files into memory and replaces whole files through a temporary, using POSIX calls
 * and reporting failures as a false or empty result with a reason. Both readers share ReadWhole.
 * WriteFileAtomic chains WriteNewFile, SyncPath, a rename and a SyncPath of the folder, and that
 * order is what makes it hold across a crash. KeepAsDamaged and RemoveLeftoverTemporaries look
 * after the files that sit beside the real one, the latter relying on the temporary name that
 * WriteFileAtomic builds.
 */
#include "engine/storage/file_util.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace engine {
namespace {

// Reads errno, so it has to run before another library call can change it.
std::string Reason() { return std::strerror(errno); }

// Reads the whole of a regular file into out (anything with push_back-free resize and data()).
template <class Buffer>
bool ReadWhole(const std::string& path, Buffer& out, std::string* error, size_t maxSize) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (error) error->clear();
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // The error stays empty here; SettingsStore::Load and the preferences tell a missing file
        // from an unreadable one by that.
        if (errno == ENOENT) return false;
        return fail(Reason());
    }
    // Closes the descriptor on each of the returns below.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(Reason());
    if (S_ISDIR(st.st_mode)) return fail("it is a folder");
    if (!S_ISREG(st.st_mode)) return fail("it is not a regular file");
    // Refuses an oversized file before memory is taken for it.
    if (static_cast<uint64_t>(st.st_size) > maxSize)
        return fail("it is larger than " + std::to_string(maxSize) + " bytes");
    out.clear();
    // The reported size is a hint only (files under /proc report 0).
    size_t used = 0;
    // The spare byte lets a file of the reported size finish without growing: 100 bytes go into a
    // buffer of 101, and the next read has room to return 0.
    out.resize(static_cast<size_t>(st.st_size) + 1);
    for (;;) {
        if (used == out.size()) {
            if (used > maxSize) return fail("it is larger than " + std::to_string(maxSize) + " bytes");
            // Starting from a reported size of 0, the buffer goes from 1 to 4098 to 12292 bytes.
            out.resize(out.size() * 2 + 4096);
        }
        const ssize_t n = ::read(fd, out.data() + used, out.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("reading failed: " + Reason());
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    // Growth can carry the buffer past the limit, so a file that ends before filling it is checked
    // once more.
    if (used > maxSize) return fail("it is larger than " + std::to_string(maxSize) + " bytes");
    out.resize(used);
    return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, std::string* error, size_t maxSize) {
    std::vector<uint8_t> bytes;
    if (!ReadWhole(path, bytes, error, maxSize)) return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadFileText(const std::string& path, std::string* error, size_t maxSize) {
    std::string text;
    if (!ReadWhole(path, text, error, maxSize)) return std::nullopt;
    return text;
}

bool WriteNewFile(const std::string& path, const void* data, size_t size, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + Reason();
        return false;
    };
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // The error code is not looked at: if the folder is still absent, the open below fails and
    // gives the reason.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + path);
    const auto* p = static_cast<const char*>(data);
    size_t left = size;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) continue;
            // The clean-up calls may overwrite errno, and fail builds its text from it.
            const int saved = errno;
            ::close(fd);
            ::unlink(path.c_str());
            errno = saved;
            return fail("cannot write " + path);
        }
        // A write may take fewer bytes than asked; the loop goes on with the rest.
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Some file systems report a failed write as late as close, so its result counts too.
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(path.c_str());
        errno = saved;
        return fail("cannot write " + path);
    }
    return true;
}

bool SyncPath(const std::string& path, bool folder, std::string* error) {
    const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_WRONLY) | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        if (error) *error = "cannot flush " + path + " to disk: " + Reason();
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

bool WriteFileAtomic(const std::string& path, const void* data, size_t size, std::string* error) {
    // The temporary lies in the same folder because rename cannot cross file systems. The process
    // number keeps two processes from writing to one temporary.
    const std::string tmp = path + ".tmp-" + std::to_string(::getpid());
    if (!WriteNewFile(tmp, data, size, error)) return false;
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    if (!SyncPath(tmp, false, error)) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        if (error) *error = "cannot replace " + path + ": " + Reason();
        return false;
    }
    const auto parent = std::filesystem::path(path).parent_path().string();
    // The rename lasts through a crash once the folder is flushed. A false result from this step
    // comes when path already holds the new contents.
    return SyncPath(parent.empty() ? "." : parent, true, error);
}

std::optional<std::string> KeepAsDamaged(const std::string& path, std::string* error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::error_code ec;
    std::string backup = path + ".damaged-" + stamp;
    // A second damaged file within the same second gets "-2" after the stamp, the third "-3", so
    // an earlier copy is not replaced.
    for (int n = 2; std::filesystem::exists(backup, ec); ++n) backup = path + ".damaged-" + stamp + "-" + std::to_string(n);
    std::filesystem::rename(path, backup, ec);
    if (ec) {
        if (error) *error = ec.message();
        return std::nullopt;
    }
    return backup;
}

void RemoveLeftoverTemporaries(const std::string& path) {
    const std::filesystem::path p(path);
    const std::string prefix = p.filename().string() + ".tmp-";
    std::error_code ec;
    const auto dir = p.parent_path().empty() ? std::filesystem::path(".") : p.parent_path();
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // "prefs.json.tmp-4711" passes for "prefs.json", while "prefs.json.tmp-old" is left alone.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        // A temporary of a process still running is its write in progress.
        const long pid = std::strtol(digits.c_str(), nullptr, 10);
        // Signal 0 delivers nothing and just tests whether the process exists. A temporary with
        // this process's own number is removed, so this must not run while the process is writing
        // the same path.
        if (pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) == 0) continue;
        std::error_code rm;
        std::filesystem::remove(it->path(), rm);
    }
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    // "data" and "a.txt" give "data/a.txt"; "data/" gives the same without a second slash.
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

}  // namespace engine

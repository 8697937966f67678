#include "engine/storage/save_store.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/file_util.hpp"

namespace engine {
namespace {

// What identifies one version of a file on disk.
struct Stamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    int64_t mtimeNs = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp StatFile(const std::string& path) {
    struct stat st {};
    Stamp s;
    if (::stat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

std::string FolderOf(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

// The store's writer thread: flushes each handed-over temporary file to disk and renames it
// over its save file, one file at a time in the order the files were handed over. A file's
// images queued while it waits are folded into the newest one.
class Writer {
public:
    Writer() : owner_(::getpid()) {}

    void Queue(const std::string& path, std::string temp) {
        std::lock_guard lock(m_);
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        if (auto it = jobs_.find(path); it != jobs_.end()) {
            it->second.superseded.push_back(std::move(it->second.temp));
            it->second.temp = std::move(temp);
        } else {
            jobs_[path].temp = std::move(temp);
            order_.push_back(path);
        }
        work_.notify_one();
    }

    // True while an image of the file is queued or being written.
    bool Busy(const std::string& path) {
        std::lock_guard lock(m_);
        return inFlight_ == path || jobs_.count(path) != 0;
    }

    // The file's stamp after the writer last finished with it, once.
    std::optional<Stamp> TakeWritten(const std::string& path) {
        std::lock_guard lock(m_);
        auto it = written_.find(path);
        if (it == written_.end()) return std::nullopt;
        Stamp s = it->second;
        written_.erase(it);
        return s;
    }

    void Flush() {
        std::unique_lock lock(m_);
        hold_ = false;
        work_.notify_all();
        idle_.wait(lock, [&] { return order_.empty() && inFlight_.empty(); });
    }

    void Hold(bool hold) {
        std::lock_guard lock(m_);
        hold_ = hold;
        work_.notify_all();
    }

    uint64_t Replaced() {
        std::lock_guard lock(m_);
        return replaced_;
    }

    pid_t owner() const { return owner_; }

private:
    struct Job {
        std::string temp;
        std::vector<std::string> superseded;  // older images of the file, never to be used
    };

    void Run() {
        std::unique_lock lock(m_);
        for (;;) {
            work_.wait(lock, [&] { return !hold_ && !order_.empty(); });
            const std::string path = std::move(order_.front());
            order_.pop_front();
            Job job = std::move(jobs_[path]);
            jobs_.erase(path);
            inFlight_ = path;
            lock.unlock();
            std::string error;
            const bool ok = Replace(path, job, &error);
            const Stamp now = StatFile(path);
            lock.lock();
            inFlight_.clear();
            written_[path] = now;
            if (ok) {
                ++replaced_;
                failing_.erase(path);
            } else if (failing_.insert(path).second) {
                Log::Error("Save file " + path + " not written: " + error);
            }
            idle_.notify_all();
        }
    }

    // The older images go first, so that a kill leaves none that could pass for the newest.
    static bool Replace(const std::string& path, const Job& job, std::string* error) {
        for (const auto& old : job.superseded) ::unlink(old.c_str());
        if (!SyncPath(job.temp, false, error)) {
            ::unlink(job.temp.c_str());
            return false;
        }
        if (::rename(job.temp.c_str(), path.c_str()) != 0) {
            *error = "cannot replace " + path + ": " + std::strerror(errno);
            ::unlink(job.temp.c_str());
            return false;
        }
        return SyncPath(FolderOf(path), true, error);
    }

    const pid_t owner_;
    std::mutex m_;
    std::condition_variable work_, idle_;
    std::map<std::string, Job> jobs_;
    std::deque<std::string> order_;
    std::string inFlight_;
    std::map<std::string, Stamp> written_;
    std::set<std::string> failing_;
    bool hold_ = false;
    uint64_t replaced_ = 0;
    std::thread thread_;
};

void FlushAtExit();

// One writer per process: a forked child starts its own (the parent's thread is not there).
// Never freed, so that it outlives every save made while the process ends.
Writer& TheWriter() {
    static Writer* w = nullptr;
    static pid_t registered = 0;
    if (!w || w->owner() != ::getpid()) w = new Writer;
    if (registered != ::getpid()) {
        registered = ::getpid();
        std::atexit(FlushAtExit);
    }
    return *w;
}

void FlushAtExit() { TheWriter().Flush(); }

// A file's bytes and its readable entries.
struct FileImage {
    std::vector<uint8_t> bytes;
    SaveFileContents contents;
};
using ImagePtr = std::shared_ptr<const FileImage>;

ImagePtr MakeImage(std::vector<uint8_t> bytes) {
    auto img = std::make_shared<FileImage>();
    img->bytes = std::move(bytes);
    img->contents = ParseSaveFile(img->bytes);
    return img;
}

// What the main thread knows of one save file.
struct FileState {
    bool started = false;     // leftovers of an earlier run dealt with
    ImagePtr image;           // the newest contents: saved, or read from disk
    Stamp stamp;              // the disk file that image was read from or last written as
    ImagePtr beforeScope;     // the image before the open write scope changed it
    bool changedInScope = false;
    bool unreadable = false;  // the file at stamp could not be read (reported once)
    bool refusalLogged = false;
    bool writeFailing = false;
};

struct StoreState {
    std::map<std::string, FileState> files;
    int scopeDepth = 0;
    uint64_t nextSeq = 0;
};
StoreState& Store() {
    static StoreState s;
    return s;
}

// Writes the image to a fresh temporary file beside the save file and hands it to the writer.
// Once this returns the image survives the process being killed: start-up rolls it forward.
bool Commit(const std::string& path, FileState& st) {
    const auto& bytes = st.image->bytes;
    const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++Store().nextSeq) +
                             "-" + std::to_string(bytes.size());
    std::string error;
    if (!WriteNewFile(temp, bytes.data(), bytes.size(), &error)) {
        if (!st.writeFailing) Log::Error("Save file " + path + " not written: " + error);
        st.writeFailing = true;
        return false;
    }
    st.writeFailing = false;
    TheWriter().Queue(path, temp);
    return true;
}

// A temporary save image beside path: "<name>.tmp-<pid>" of a plain atomic write, or
// "<name>.tmp-<pid>-<seq>-<size>" of the store.
struct Leftover {
    std::filesystem::path file;
    long pid = 0;
    bool image = false;
    uint64_t seq = 0;
    uint64_t size = 0;
};

std::optional<Leftover> ParseLeftover(const std::filesystem::path& file, const std::string& prefix) {
    const std::string name = file.filename().string();
    if (name.rfind(prefix, 0) != 0) return std::nullopt;
    Leftover l;
    l.file = file;
    uint64_t parts[3] = {};
    int n = 0;
    const char* p = name.c_str() + prefix.size();
    const char* end = name.c_str() + name.size();
    while (n < 3) {
        auto r = std::from_chars(p, end, parts[n]);
        if (r.ec != std::errc()) return std::nullopt;
        ++n;
        p = r.ptr;
        if (p == end) break;
        if (*p != '-') return std::nullopt;
        ++p;
    }
    if (p != end || (n != 1 && n != 3)) return std::nullopt;
    l.pid = static_cast<long>(parts[0]);
    l.image = n == 3;
    l.seq = parts[1];
    l.size = parts[2];
    return l;
}

// The first time the store meets a file in a run: a complete, well-formed image left by a
// save that was killed before its rename is rolled forward; older and incomplete ones go.
void StartUp(const std::string& path, FileState& st) {
    const std::filesystem::path p(path);
    const std::string prefix = p.filename().string() + ".tmp-";
    std::vector<Leftover> found;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(FolderOf(path), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (auto l = ParseLeftover(it->path(), prefix)) found.push_back(std::move(*l));
    std::optional<Leftover> best;
    std::vector<uint8_t> bestBytes;
    std::filesystem::file_time_type bestTime{};
    for (auto& l : found) {
        // A process still running may be writing it.
        if (l.pid != ::getpid() && l.pid > 0 && ::kill(static_cast<pid_t>(l.pid), 0) == 0) continue;
        if (l.image) {
            auto bytes = ReadFileBytes(l.file.string());
            const auto time = std::filesystem::last_write_time(l.file, ec);
            if (bytes && !bytes->empty() && bytes->size() == l.size) {
                const SaveFileContents c = ParseSaveFile(*bytes);
                const bool complete = !c.damaged && c.walked == bytes->size();
                // One process numbers its images in save order; between processes the later
                // write wins (file times can tie, so the number breaks a tie).
                const bool newer = !best || (l.pid == best->pid
                                                 ? l.seq > best->seq
                                                 : time > bestTime || (time == bestTime && l.seq > best->seq));
                if (complete && newer) {
                    if (best) std::filesystem::remove(best->file, ec);
                    best = l;
                    bestBytes = std::move(*bytes);
                    bestTime = time;
                    continue;
                }
            }
        }
        std::filesystem::remove(l.file, ec);
    }
    if (!best) return;
    Log::Info("Save file " + path + ": finishing a save that was interrupted");
    st.image = MakeImage(std::move(bestBytes));
    // Renamed to the store's own name so that this run's images of the file come after it.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++Store().nextSeq) +
                             "-" + std::to_string(st.image->bytes.size());
    if (::rename(best->file.c_str(), temp.c_str()) != 0) {
        std::filesystem::remove(best->file, ec);
        Commit(path, st);
        return;
    }
    TheWriter().Queue(path, temp);
}

// The readable entries copied byte for byte into a fresh file image.
ImagePtr Salvage(const FileImage& damaged) {
    std::vector<uint8_t> bytes;
    for (const auto& e : damaged.contents.entries) {
        const auto first = damaged.bytes.begin() + static_cast<std::ptrdiff_t>(e.offset);
        bytes.insert(bytes.end(), first, first + static_cast<std::ptrdiff_t>(e.size));
    }
    return MakeImage(std::move(bytes));
}

// Moves a damaged file aside under a new name and puts what could be read in its place.
// Nothing when the damaged file could not be kept: it is then left alone and not written over.
bool Quarantine(const std::string& path, FileState& st, const FileImage& damaged) {
    std::string error;
    const auto backup = KeepAsDamaged(path, &error);
    if (!backup) {
        Log::Error("Save file " + path + " is damaged (" + damaged.contents.problem +
                   ") and could not be moved aside: " + error + "; it is left unchanged");
        return false;
    }
    Log::Error("Save file " + path + " is damaged (" + damaged.contents.problem + "); kept as " + *backup +
               "; values that cannot be read take their defaults");
    st.image = Salvage(damaged);
    st.stamp = StatFile(path);
    if (!st.image->bytes.empty()) Commit(path, st);
    return true;
}

// The file as the store sees it: the newest image saved or read, else the file on disk (empty
// when missing). Nothing when the file exists but cannot be read or kept.
ImagePtr CurrentImage(const std::string& path) {
    FileState& st = Store().files[path];
    if (!st.started) {
        st.started = true;
        StartUp(path, st);
    }
    if (st.image) {
        if (st.changedInScope || TheWriter().Busy(path)) return st.image;
        if (auto w = TheWriter().TakeWritten(path)) st.stamp = *w;
    }
    const Stamp now = StatFile(path);
    if (st.image && now == st.stamp) return st.image;
    if (st.unreadable && now == st.stamp) return nullptr;
    st.stamp = now;
    st.image.reset();
    st.unreadable = false;
    st.refusalLogged = false;
    if (!now.exists) {
        st.image = MakeImage({});
        return st.image;
    }
    std::string error;
    auto bytes = ReadFileBytes(path, &error);
    if (!bytes) {
        if (error.empty()) {  // gone in between
            st.stamp = Stamp{};
            st.image = MakeImage({});
            return st.image;
        }
        Log::Error("Save file " + path + " cannot be read (" + error + "); it is left as it is");
        st.unreadable = true;
        return nullptr;
    }
    auto img = MakeImage(std::move(*bytes));
    if (img->contents.damaged) {
        if (!Quarantine(path, st, *img)) {
            st.unreadable = true;
            return nullptr;
        }
        return st.image;
    }
    st.image = std::move(img);
    return st.image;
}

const SaveEntryView* FindEntry(const FileImage& img, std::string_view tag) {
    for (const auto& e : img.contents.entries)
        if (e.tag == tag) return &e;
    return nullptr;
}

// Puts the new image in place: at once outside a write scope, at the scope's end inside one.
// A failed write leaves the store's image as it was.
bool WriteImage(const std::string& path, ImagePtr image) {
    auto& store = Store();
    FileState& st = store.files[path];
    if (store.scopeDepth > 0) {
        if (!st.changedInScope) st.beforeScope = st.image;
        st.changedInScope = true;
        st.image = std::move(image);
        return true;
    }
    ImagePtr before = std::move(st.image);
    st.image = std::move(image);
    if (Commit(path, st)) return true;
    st.image = std::move(before);
    return false;
}

bool SaveEntry(std::string_view identifier, SaveCollectionKind collection, const SaveTypeCode& code,
               std::span<const uint8_t> value) {
    const auto id = SaveStore::ParseIdentifier(identifier);
    if (!id) return false;
    const std::string path = SaveStore::FilePath(id->file);
    const auto img = CurrentImage(path);
    if (!img) {
        // Once per file while it stays unreadable; the read's error line said why.
        FileState& st = Store().files[path];
        if (!st.refusalLogged) Log::Error("Not saved: " + std::string(identifier) + " (its file is not written over)");
        st.refusalLogged = true;
        return false;
    }
    std::vector<uint8_t> bytes = EncodeSaveEntry(id->tag, collection, code, value);
    for (const auto& e : img->contents.entries) {
        if (e.tag == id->tag) continue;
        const auto first = img->bytes.begin() + static_cast<std::ptrdiff_t>(e.offset);
        bytes.insert(bytes.end(), first, first + static_cast<std::ptrdiff_t>(e.size));
    }
    return WriteImage(path, MakeImage(std::move(bytes)));
}

std::string KindName(SaveCollectionKind collection, const SaveTypeCode& code) {
    std::string name = code == SAVE_TYPE_BOOL        ? "boolean"
                       : code == SAVE_TYPE_INT32     ? "32-bit integer"
                       : code == SAVE_TYPE_INT64     ? "64-bit integer"
                       : code == SAVE_TYPE_FLOAT     ? "float"
                       : code == SAVE_TYPE_STRING    ? "text"
                       : code == SAVE_TYPE_DATE_TIME ? "date and time"
                       : code == SAVE_TYPE_ENUM      ? "enumeration"
                                                     : "registered type";
    if (collection != SaveCollectionKind::None && collection != SaveCollectionKind::List &&
        collection != SaveCollectionKind::Set)
        return "collection of a kind the store does not read";
    if (collection == SaveCollectionKind::List) return "list of " + name;
    if (collection == SaveCollectionKind::Set) return "set of " + name;
    return name;
}

// The value bytes of the entry when it holds the expected kind.
std::optional<std::vector<uint8_t>> LoadExpected(std::string_view identifier, SaveCollectionKind collection,
                                                 const SaveTypeCode& code) {
    auto raw = SaveStore::LoadRaw(identifier);
    if (!raw) return std::nullopt;
    if (raw->collection != collection || raw->code != code) {
        Log::Error("Save entry " + std::string(identifier) + " holds a " + KindName(raw->collection, raw->code) +
                   ", not a " + KindName(collection, code) + "; using the default");
        return std::nullopt;
    }
    return std::move(raw->value);
}

template <class T, class Read>
std::optional<T> LoadScalar(std::string_view identifier, const SaveTypeCode& code, Read read) {
    auto bytes = LoadExpected(identifier, SaveCollectionKind::None, code);
    if (!bytes) return std::nullopt;
    SaveReader r(*bytes);
    T v = read(r);
    if (!r.ok()) return std::nullopt;
    return v;
}

template <class Write>
bool SaveScalar(std::string_view identifier, const SaveTypeCode& code, Write write) {
    SaveWriter w;
    write(w);
    return SaveEntry(identifier, SaveCollectionKind::None, code, w.bytes());
}

}  // namespace

std::optional<SaveStore::Identifier> SaveStore::ParseIdentifier(std::string_view identifier) {
    const size_t q = identifier.find('?');
    const size_t t = q == std::string_view::npos ? q : identifier.find("tag=", q + 1);
    if (t == std::string_view::npos) {
        Log::Error("Save identifier without a tag: " + std::string(identifier));
        return std::nullopt;
    }
    Identifier id{std::string(identifier.substr(0, q)), std::string(identifier.substr(t + 4))};
    const bool plainName = !id.file.empty() && id.file != "." && id.file != ".." &&
                           id.file.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
    if (!plainName) {
        Log::Error("Save identifier with a file name that is not a plain name: " + std::string(identifier));
        return std::nullopt;
    }
    return id;
}

std::string SaveStore::FilePath(std::string_view fileName) {
    return JoinPath(Application::persistentDataPath(), std::string(fileName));
}

bool SaveStore::Exists(std::string_view identifier) {
    const auto id = ParseIdentifier(identifier);
    if (!id) return false;
    const auto img = CurrentImage(FilePath(id->file));
    return img && FindEntry(*img, id->tag) != nullptr;
}

std::optional<SaveStore::RawValue> SaveStore::LoadRaw(std::string_view identifier) {
    const auto id = ParseIdentifier(identifier);
    if (!id) return std::nullopt;
    const auto img = CurrentImage(FilePath(id->file));
    if (!img) return std::nullopt;
    const SaveEntryView* e = FindEntry(*img, id->tag);
    if (!e) return std::nullopt;
    const auto first = img->bytes.begin() + static_cast<std::ptrdiff_t>(e->valueOffset);
    return RawValue{e->collection, e->code, std::vector<uint8_t>(first, first + static_cast<std::ptrdiff_t>(e->valueSize))};
}

bool SaveStore::SaveRaw(const RawValue& value, std::string_view identifier) {
    return SaveEntry(identifier, value.collection, value.code, value.value);
}

bool SaveStore::SaveBool(bool value, std::string_view identifier) {
    return SaveScalar(identifier, SAVE_TYPE_BOOL, [&](SaveWriter& w) { w.WriteBool(value); });
}
bool SaveStore::SaveInt(int32_t value, std::string_view identifier) {
    return SaveScalar(identifier, SAVE_TYPE_INT32, [&](SaveWriter& w) { w.WriteInt32(value); });
}
bool SaveStore::SaveLong(int64_t value, std::string_view identifier) {
    return SaveScalar(identifier, SAVE_TYPE_INT64, [&](SaveWriter& w) { w.WriteInt64(value); });
}
bool SaveStore::SaveFloat(float value, std::string_view identifier) {
    return SaveScalar(identifier, SAVE_TYPE_FLOAT, [&](SaveWriter& w) { w.WriteFloat(value); });
}
bool SaveStore::SaveString(std::string_view value, std::string_view identifier) {
    return SaveScalar(identifier, SAVE_TYPE_STRING, [&](SaveWriter& w) { w.WriteString(value); });
}
bool SaveStore::SaveDateTime(const DateTime& value, std::string_view identifier) {
    return SaveScalar(identifier, SAVE_TYPE_DATE_TIME, [&](SaveWriter& w) { w.WriteDateTime(value); });
}
bool SaveStore::SaveEnumValue(int32_t number, std::string_view identifier) {
    return SaveScalar(identifier, SAVE_TYPE_ENUM, [&](SaveWriter& w) { w.WriteInt32(number); });
}

std::optional<bool> SaveStore::LoadBool(std::string_view identifier) {
    return LoadScalar<bool>(identifier, SAVE_TYPE_BOOL, [](SaveReader& r) { return r.ReadBool(); });
}
std::optional<int32_t> SaveStore::LoadInt(std::string_view identifier) {
    return LoadScalar<int32_t>(identifier, SAVE_TYPE_INT32, [](SaveReader& r) { return r.ReadInt32(); });
}
std::optional<int64_t> SaveStore::LoadLong(std::string_view identifier) {
    return LoadScalar<int64_t>(identifier, SAVE_TYPE_INT64, [](SaveReader& r) { return r.ReadInt64(); });
}
std::optional<float> SaveStore::LoadFloat(std::string_view identifier) {
    return LoadScalar<float>(identifier, SAVE_TYPE_FLOAT, [](SaveReader& r) { return r.ReadFloat(); });
}
std::optional<std::string> SaveStore::LoadString(std::string_view identifier) {
    return LoadScalar<std::string>(identifier, SAVE_TYPE_STRING, [](SaveReader& r) { return r.ReadString(); });
}
std::optional<DateTime> SaveStore::LoadDateTime(std::string_view identifier) {
    return LoadScalar<DateTime>(identifier, SAVE_TYPE_DATE_TIME, [](SaveReader& r) { return r.ReadDateTime(); });
}
std::optional<int32_t> SaveStore::LoadEnumValue(std::string_view identifier) {
    return LoadScalar<int32_t>(identifier, SAVE_TYPE_ENUM, [](SaveReader& r) { return r.ReadInt32(); });
}

bool SaveStore::SaveCollection(SaveCollectionKind kind, const SaveTypeCode& elementCode, const Collection& collection,
                               std::string_view identifier) {
    return SaveEntry(identifier, kind, elementCode, EncodeSaveCollectionBody(collection.count, collection.elements));
}

std::optional<SaveStore::Collection> SaveStore::LoadCollection(SaveCollectionKind kind, const SaveTypeCode& elementCode,
                                                               std::string_view identifier) {
    auto bytes = LoadExpected(identifier, kind, elementCode);
    if (!bytes) return std::nullopt;
    const auto body = ReadSaveCollectionBody(*bytes);
    if (!body) return std::nullopt;
    return Collection{body->count, std::vector<uint8_t>(body->elements.begin(), body->elements.end())};
}

SaveStore::WriteScope::WriteScope() { ++Store().scopeDepth; }

SaveStore::WriteScope::~WriteScope() {
    auto& store = Store();
    if (--store.scopeDepth > 0) return;
    for (auto& [path, st] : store.files) {
        if (!st.changedInScope) continue;
        st.changedInScope = false;
        if (!Commit(path, st)) st.image = std::move(st.beforeScope);
        st.beforeScope.reset();
    }
}

void SaveStore::Flush() { TheWriter().Flush(); }
void SaveStore::HoldWriter(bool hold) { TheWriter().Hold(hold); }
uint64_t SaveStore::FilesReplaced() { return TheWriter().Replaced(); }

}  // namespace engine

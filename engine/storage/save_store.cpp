#include "engine/storage/save_store.hpp"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/file_util.hpp"

namespace engine {
namespace {

struct ScopeState {
    int depth = 0;
    std::map<std::string, std::vector<uint8_t>> pending;  // path -> file bytes not yet written
};
ScopeState& Scope() {
    static ScopeState s;
    return s;
}

// A file's bytes and its readable entries.
struct FileImage {
    std::vector<uint8_t> bytes;
    SaveFileContents contents;
};

std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// The readable entries copied byte for byte into a fresh file image.
FileImage Salvage(const FileImage& damaged) {
    FileImage out;
    for (const auto& e : damaged.contents.entries) {
        const auto first = damaged.bytes.begin() + static_cast<std::ptrdiff_t>(e.offset);
        out.bytes.insert(out.bytes.end(), first, first + static_cast<std::ptrdiff_t>(e.size));
    }
    out.contents = ParseSaveFile(out.bytes);
    return out;
}

// Moves a damaged file aside under a new name and puts what could be read in its place.
// Nothing when the damaged file could not be kept: it is then left alone and not written over.
std::optional<FileImage> Quarantine(const std::string& path, const FileImage& damaged) {
    std::error_code ec;
    std::string backup = path + ".damaged-" + LocalTimeStamp();
    for (int n = 2; std::filesystem::exists(backup, ec); ++n)
        backup = path + ".damaged-" + LocalTimeStamp() + "-" + std::to_string(n);
    std::filesystem::rename(path, backup, ec);
    if (ec) {
        Log::Error("Save file " + path + " is damaged (" + damaged.contents.problem +
                   ") and could not be moved aside: " + ec.message() + "; it is left unchanged");
        return std::nullopt;
    }
    Log::Error("Save file " + path + " is damaged (" + damaged.contents.problem + "); kept as " + backup +
               "; values that cannot be read take their defaults");
    FileImage good = Salvage(damaged);
    if (!good.bytes.empty()) {
        std::string err;
        if (!WriteFileAtomic(path, good.bytes, &err)) Log::Error("Save file " + path + " not rewritten: " + err);
    }
    return good;
}

// The file as the store sees it: the pending copy inside a write scope, else the file on disk
// (empty when missing). Nothing when the file exists but cannot be read or kept.
std::optional<FileImage> ReadImage(const std::string& path) {
    auto& scope = Scope();
    if (auto it = scope.pending.find(path); it != scope.pending.end()) {
        FileImage img{it->second, {}};
        img.contents = ParseSaveFile(img.bytes);
        return img;
    }
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return FileImage{};
    auto bytes = ReadFileBytes(path);
    if (!bytes) {
        Log::Error("Save file " + path + " cannot be read");
        return std::nullopt;
    }
    FileImage img{std::move(*bytes), {}};
    img.contents = ParseSaveFile(img.bytes);
    if (img.contents.damaged) return Quarantine(path, img);
    return img;
}

const SaveEntryView* FindEntry(const FileImage& img, std::string_view tag) {
    for (const auto& e : img.contents.entries)
        if (e.tag == tag) return &e;
    return nullptr;
}

bool WriteImage(const std::string& path, std::vector<uint8_t> bytes) {
    auto& scope = Scope();
    if (scope.depth > 0) {
        scope.pending[path] = std::move(bytes);
        return true;
    }
    std::string err;
    if (!WriteFileAtomic(path, bytes, &err)) {
        Log::Error("Save file " + path + " not written: " + err);
        return false;
    }
    return true;
}

bool SaveEntry(std::string_view identifier, SaveCollectionKind collection, const SaveTypeCode& code,
               std::span<const uint8_t> value) {
    const auto id = SaveStore::ParseIdentifier(identifier);
    if (!id) return false;
    const std::string path = SaveStore::FilePath(id->file);
    const auto img = ReadImage(path);
    if (!img) {
        Log::Error("Not saved: " + std::string(identifier));
        return false;
    }
    std::vector<uint8_t> bytes = EncodeSaveEntry(id->tag, collection, code, value);
    for (const auto& e : img->contents.entries) {
        if (e.tag == id->tag) continue;
        const auto first = img->bytes.begin() + static_cast<std::ptrdiff_t>(e.offset);
        bytes.insert(bytes.end(), first, first + static_cast<std::ptrdiff_t>(e.size));
    }
    return WriteImage(path, std::move(bytes));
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
    const auto img = ReadImage(FilePath(id->file));
    return img && FindEntry(*img, id->tag) != nullptr;
}

std::optional<SaveStore::RawValue> SaveStore::LoadRaw(std::string_view identifier) {
    const auto id = ParseIdentifier(identifier);
    if (!id) return std::nullopt;
    const auto img = ReadImage(FilePath(id->file));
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

SaveStore::WriteScope::WriteScope() { ++Scope().depth; }

SaveStore::WriteScope::~WriteScope() {
    auto& scope = Scope();
    if (--scope.depth > 0) return;
    auto pending = std::move(scope.pending);
    scope.pending.clear();
    for (auto& [path, bytes] : pending) {
        std::string err;
        if (!WriteFileAtomic(path, bytes, &err)) Log::Error("Save file " + path + " not written: " + err);
    }
}

}  // namespace engine

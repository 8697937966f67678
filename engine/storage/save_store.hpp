#pragma once
// The key-value save store: typed values under identifiers "file?tag=key", one file per file
// name in the persistent data folder, in the entry layout of save_format.hpp.
//
// A save rewrites the whole file: the new entry first, then every other entry byte for byte. The
// calling thread builds the new bytes from the store's in-memory image of the file and writes them
// to a temporary file beside it before the save returns; the store's writer thread then flushes
// it to disk, renames it over the file and flushes the folder, file by file in save order, a
// file's queued images folded into the newest. Reads see the newest saved values at once. The
// first use of a file in a run rolls forward a complete image a killed process left behind and
// removes incomplete ones. A damaged file (one that a 0x00 byte ends while data follows
// included) is moved aside as "<file>.damaged-<time>" with an error line, the entries that could
// be read are kept, and the rest read as missing. A file that cannot be read (a folder, a FIFO,
// a failed read) reads as missing with one error line, is left as it is and is not saved over.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/storage/date_time.hpp"
#include "engine/storage/save_format.hpp"

namespace engine {

class SaveStore {
public:
    struct Identifier {
        std::string file;
        std::string tag;
    };
    // The text before "?" is the file name, the text after "tag=" the tag. Nothing (with an error
    // line) when either is missing or the file name is not a plain name inside the data folder.
    static std::optional<Identifier> ParseIdentifier(std::string_view identifier);
    static std::string FilePath(std::string_view fileName);

    // True when the file exists and holds a readable entry with the tag.
    static bool Exists(std::string_view identifier);

    // Saves return false (with an error line) when the file could not be written.
    static bool SaveBool(bool value, std::string_view identifier);
    static bool SaveInt(int32_t value, std::string_view identifier);
    static bool SaveLong(int64_t value, std::string_view identifier);
    static bool SaveFloat(float value, std::string_view identifier);
    static bool SaveString(std::string_view value, std::string_view identifier);
    static bool SaveDateTime(const DateTime& value, std::string_view identifier);
    static bool SaveEnumValue(int32_t number, std::string_view identifier);
    template <class E>
        requires std::is_enum_v<E>
    static bool SaveEnum(E value, std::string_view identifier) {
        return SaveEnumValue(static_cast<int32_t>(value), identifier);
    }

    // Loads yield nothing when the tag is missing, and nothing with an error line when the entry
    // holds another kind of value.
    static std::optional<bool> LoadBool(std::string_view identifier);
    static std::optional<int32_t> LoadInt(std::string_view identifier);
    static std::optional<int64_t> LoadLong(std::string_view identifier);
    static std::optional<float> LoadFloat(std::string_view identifier);
    static std::optional<std::string> LoadString(std::string_view identifier);
    static std::optional<DateTime> LoadDateTime(std::string_view identifier);
    static std::optional<int32_t> LoadEnumValue(std::string_view identifier);

    // A list or set: the element count and the elements' bytes in the element kind's layout.
    struct Collection {
        int32_t count = 0;
        std::vector<uint8_t> elements;
    };
    static bool SaveCollection(SaveCollectionKind kind, const SaveTypeCode& elementCode, const Collection& collection,
                               std::string_view identifier);
    static std::optional<Collection> LoadCollection(SaveCollectionKind kind, const SaveTypeCode& elementCode,
                                                    std::string_view identifier);

    // Raw entry access: value holds the value bytes, or a collection's body.
    struct RawValue {
        SaveCollectionKind collection = SaveCollectionKind::None;
        SaveTypeCode code{};
        std::vector<uint8_t> value;
    };
    static bool SaveRaw(const RawValue& value, std::string_view identifier);
    static std::optional<RawValue> LoadRaw(std::string_view identifier);

    // While a scope is open, saves rewrite an in-memory copy of their file (reads see it too); the
    // outermost scope's end replaces each changed file once. A record opens one around its save so
    // that its field-by-field rewrites cost one atomic replace; the bytes are the same.
    class WriteScope {
    public:
        WriteScope();
        ~WriteScope();
        WriteScope(const WriteScope&) = delete;
        WriteScope& operator=(const WriteScope&) = delete;
    };

    // Waits until every handed-over image is on disk under its file's name. The engine calls it
    // when the application pauses, a scene loads and the engine ends; the process's end does too.
    static void Flush();
    // While held, handed-over images wait in the queue (tests look at the queue this way);
    // Flush releases the hold.
    static void HoldWriter(bool hold);
    // How many times the writer has replaced a file, in this process.
    static uint64_t FilesReplaced();
};

}  // namespace engine

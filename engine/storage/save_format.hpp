#pragma once
// The byte layout of save files: a sequence of tagged entries, each holding one typed value or
// one collection of typed elements. All multi-byte numbers are little-endian.
//
//   entry      = 0x7E, tag, length, [collection kind], 0xFF, type code, value, 0x7B
//   tag        = unsigned LEB128 byte count, UTF-8 bytes
//   length     = 4-byte signed count of the bytes after it, terminator included
//   collection = 0x00, 4-byte signed element count, elements back to back
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/date_time.hpp"

namespace engine {

using SaveTypeCode = std::array<uint8_t, 4>;

// Type codes of the built-in value kinds; every enumeration shares one code.
inline constexpr SaveTypeCode SAVE_TYPE_BOOL{0x9C, 0x7C, 0x4D, 0xAD};
inline constexpr SaveTypeCode SAVE_TYPE_INT32{0x56, 0x08, 0xA8, 0xE2};
inline constexpr SaveTypeCode SAVE_TYPE_INT64{0x87, 0x5D, 0x56, 0xBB};
inline constexpr SaveTypeCode SAVE_TYPE_FLOAT{0x6B, 0xD7, 0x3E, 0x6E};
inline constexpr SaveTypeCode SAVE_TYPE_STRING{0xEE, 0xF1, 0xE9, 0xFD};
inline constexpr SaveTypeCode SAVE_TYPE_DATE_TIME{0x23, 0xC2, 0xD0, 0x6C};
inline constexpr SaveTypeCode SAVE_TYPE_ENUM{0x90, 0x00, 0xAE, 0x84};

inline constexpr uint8_t SAVE_ENTRY_MARKER = 0x7E;
inline constexpr uint8_t SAVE_TYPE_MARKER = 0xFF;
inline constexpr uint8_t SAVE_ENTRY_TERMINATOR = 0x7B;

enum class SaveCollectionKind : uint8_t {
    None = 0,
    Array = 0x51,
    Dictionary = 0x52,
    List = 0x53,
    Set = 0x54,
    Queue = 0x55,
    Stack = 0x56,
};

// Element types beyond the built-in kinds (a game's own records) are registered with their
// code and fixed element size, so that files holding them can be checked when read.
void RegisterSaveType(const SaveTypeCode& code, size_t elementSize);
// The fixed size of one value of the kind, or nothing for text (variable) and unknown codes.
std::optional<size_t> SaveTypeSize(const SaveTypeCode& code);
bool IsKnownSaveType(const SaveTypeCode& code);

class SaveWriter {
public:
    void WriteByte(uint8_t b) { bytes_.push_back(b); }
    void WriteBytes(std::span<const uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
    void WriteBool(bool v) { WriteByte(v ? 1 : 0); }
    void WriteInt32(int32_t v);
    void WriteInt64(int64_t v);
    void WriteFloat(float v);
    void WriteLeb128(uint64_t v);
    void WriteString(std::string_view utf8);  // byte count as LEB128, then the bytes
    void WriteDateTime(const DateTime& v) { WriteInt64(v.ticks); }

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// Reads values back; a read past the end yields zero and clears ok().
class SaveReader {
public:
    explicit SaveReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint8_t ReadByte();
    bool ReadBool() { return ReadByte() != 0; }
    int32_t ReadInt32();
    int64_t ReadInt64();
    float ReadFloat();
    // At most 32 bits; a longer or unterminated group clears ok().
    uint32_t ReadLeb128();
    std::string ReadString();
    DateTime ReadDateTime() { return DateTime{ReadInt64()}; }

    bool ok() const { return ok_; }
    size_t position() const { return pos_; }
    size_t remaining() const { return bytes_.size() - pos_; }

private:
    bool Take(size_t n);
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

// One whole entry: value holds the value bytes, or for a collection the body (0x00, count, elements).
std::vector<uint8_t> EncodeSaveEntry(std::string_view tag, SaveCollectionKind collection, const SaveTypeCode& code,
                                     std::span<const uint8_t> value);
// A collection body from its element count and the elements' bytes.
std::vector<uint8_t> EncodeSaveCollectionBody(int32_t count, std::span<const uint8_t> elements);

// One well-formed entry found in a file; offsets index the file's bytes.
struct SaveEntryView {
    std::string tag;
    size_t offset = 0;  // the entry marker
    size_t size = 0;    // marker to terminator
    SaveCollectionKind collection = SaveCollectionKind::None;
    SaveTypeCode code{};
    size_t valueOffset = 0;  // value bytes or collection body
    size_t valueSize = 0;
};

struct SaveFileContents {
    std::vector<SaveEntryView> entries;
    // Something could not be read: a wrong marker, a length past the end, a missing terminator,
    // an unknown type code or a value that does not fit its kind. The entries before a broken
    // frame are kept; an entry that is framed but unreadable is left out and the walk goes on.
    // Entries of the collection kinds the store does not write (array, dictionary, queue, stack)
    // are kept whole without being read; their code and value are not filled in.
    // A 0x00 marker followed by anything but zeros is damage too.
    bool damaged = false;
    std::string problem;
    size_t walked = 0;  // where the walk stopped: the data's size when it read every entry to the end
};

// Walks the entries from the start; the end of the data or a 0x00 marker ends the walk.
SaveFileContents ParseSaveFile(std::span<const uint8_t> bytes);

// The element count and element bytes of a collection body, or nothing when it is malformed.
struct SaveCollectionBody {
    int32_t count = 0;
    std::span<const uint8_t> elements;
};
std::optional<SaveCollectionBody> ReadSaveCollectionBody(std::span<const uint8_t> body);

}  // namespace engine

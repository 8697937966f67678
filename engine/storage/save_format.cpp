/*
 * Turns typed values into framed save entries and walks a file's bytes back into a list of entry
 * views. Encoding runs through SaveWriter, which appends to one growing buffer; decoding runs
 * through SaveReader, whose first failed read makes the later ones fail too, so callers can read
 * several fields and test ok() once. The parser checks each frame first, then whether its value
 * fits its type code, using the built-in sizes and a process-wide table of registered ones.
 * Register a game's own types before parsing files that hold them, or those entries count as
 * damage.
 */
#include "engine/storage/save_format.hpp"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace engine {
namespace {
struct RegisteredType {
    SaveTypeCode code;
    size_t size;
};
std::vector<RegisteredType>& Registry() {
    static std::vector<RegisteredType> r;
    return r;
}

std::string Hex(uint8_t b) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", b);
    return buf;
}

// Checks that a value of the kind fills exactly size bytes.
bool ValueFits(const SaveTypeCode& code, std::span<const uint8_t> value) {
    if (code == SAVE_TYPE_STRING) {
        SaveReader r(value);
        const uint32_t n = r.ReadLeb128();
        // Equality, not just enough bytes: text with bytes left over after its stated length is
        // rejected as well.
        return r.ok() && r.remaining() == n;
    }
    const auto size = SaveTypeSize(code);
    return size && *size == value.size();
}

bool ElementsFit(const SaveTypeCode& code, int32_t count, std::span<const uint8_t> elements) {
    if (code == SAVE_TYPE_STRING) {
        SaveReader r(elements);
        // Even empty text takes one length byte, so a huge count over few bytes soon fails instead
        // of looping on.
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t n = r.ReadLeb128();
            if (!r.ok() || r.remaining() < n) return false;
            for (uint32_t k = 0; k < n; ++k) r.ReadByte();
        }
        return r.ok() && r.remaining() == 0;
    }
    const auto size = SaveTypeSize(code);
    // The product is taken in 64 bits so that a large count cannot wrap to a matching size. Count
    // is not negative here, as ReadSaveCollectionBody rejects that first.
    return size && static_cast<uint64_t>(count) * *size == elements.size();
}
}  // namespace

// Registering a code again replaces its size. The built-in fixed sizes are looked up before the
// table, so an entry here does not change them.
void RegisterSaveType(const SaveTypeCode& code, size_t elementSize) {
    for (auto& t : Registry())
        if (t.code == code) {
            t.size = elementSize;
            return;
        }
    Registry().push_back({code, elementSize});
}

std::optional<size_t> SaveTypeSize(const SaveTypeCode& code) {
    if (code == SAVE_TYPE_BOOL) return 1;
    if (code == SAVE_TYPE_INT32 || code == SAVE_TYPE_FLOAT || code == SAVE_TYPE_ENUM) return 4;
    if (code == SAVE_TYPE_INT64 || code == SAVE_TYPE_DATE_TIME) return 8;
    for (auto& t : Registry())
        if (t.code == code) return t.size;
    return std::nullopt;
}

bool IsKnownSaveType(const SaveTypeCode& code) { return code == SAVE_TYPE_STRING || SaveTypeSize(code).has_value(); }

void SaveWriter::WriteInt32(int32_t v) {
    // Shifting an unsigned copy gives the same little-endian bytes on any host, negative numbers
    // included.
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) WriteByte(static_cast<uint8_t>(u >> (8 * i)));
}

void SaveWriter::WriteInt64(int64_t v) {
    const auto u = static_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) WriteByte(static_cast<uint8_t>(u >> (8 * i)));
}

void SaveWriter::WriteFloat(float v) { WriteInt32(static_cast<int32_t>(std::bit_cast<uint32_t>(v))); }

// Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
// 0x02. Zero still writes one byte, hence the do loop.
void SaveWriter::WriteLeb128(uint64_t v) {
    do {
        uint8_t b = v & 0x7F;
        v >>= 7;
        if (v != 0) b |= 0x80;
        WriteByte(b);
    } while (v != 0);
}

void SaveWriter::WriteString(std::string_view utf8) {
    WriteLeb128(utf8.size());
    for (char c : utf8) WriteByte(static_cast<uint8_t>(c));
}

// Failure jumps to the end and sticks, so no later read can pick up misaligned bytes as a value.
// Nothing is consumed on success; the caller advances pos_.
bool SaveReader::Take(size_t n) {
    if (!ok_ || remaining() < n) {
        ok_ = false;
        pos_ = bytes_.size();
        return false;
    }
    return true;
}

uint8_t SaveReader::ReadByte() {
    if (!Take(1)) return 0;
    return bytes_[pos_++];
}

int32_t SaveReader::ReadInt32() {
    if (!Take(4)) return 0;
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(bytes_[pos_++]) << (8 * i);
    return static_cast<int32_t>(u);
}

int64_t SaveReader::ReadInt64() {
    if (!Take(8)) return 0;
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(bytes_[pos_++]) << (8 * i);
    return static_cast<int64_t>(u);
}

float SaveReader::ReadFloat() { return std::bit_cast<float>(static_cast<uint32_t>(ReadInt32())); }

uint32_t SaveReader::ReadLeb128() {
    uint64_t v = 0;
    // Five groups carry 35 bits, so the sum is kept in 64 bits and checked against 32 before it is
    // narrowed.
    for (int shift = 0; shift < 35; shift += 7) {
        if (!Take(1)) return 0;
        const uint8_t b = bytes_[pos_++];
        v |= static_cast<uint64_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) {
            if (v > UINT32_MAX) break;
            return static_cast<uint32_t>(v);
        }
    }
    ok_ = false;
    pos_ = bytes_.size();
    return 0;
}

std::string SaveReader::ReadString() {
    const uint32_t n = ReadLeb128();
    // After a failed length read n is 0, yet Take still refuses because ok_ is already false.
    if (!Take(n)) return {};
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return s;
}

std::vector<uint8_t> EncodeSaveEntry(std::string_view tag, SaveCollectionKind collection, const SaveTypeCode& code,
                                     std::span<const uint8_t> value) {
    SaveWriter w;
    w.WriteByte(SAVE_ENTRY_MARKER);
    w.WriteString(tag);
    // Kept as an index, since later writes may reallocate the buffer. The zero written next is a
    // placeholder until the body's size is known.
    const size_t lengthAt = w.bytes().size();
    w.WriteInt32(0);
    if (collection != SaveCollectionKind::None) w.WriteByte(static_cast<uint8_t>(collection));
    w.WriteByte(SAVE_TYPE_MARKER);
    w.WriteBytes(code);
    w.WriteBytes(value);
    w.WriteByte(SAVE_ENTRY_TERMINATOR);
    auto& b = w.bytes();
    // The 4 length bytes themselves are not counted. A plain boolean gives 1 type marker + 4 code
    // + 1 value + 1 terminator = 7.
    const auto length = static_cast<uint32_t>(b.size() - lengthAt - 4);
    for (int i = 0; i < 4; ++i) b[lengthAt + i] = static_cast<uint8_t>(length >> (8 * i));
    // b is a reference into the writer, so without the move the whole buffer would be copied.
    return std::move(b);
}

std::vector<uint8_t> EncodeSaveCollectionBody(int32_t count, std::span<const uint8_t> elements) {
    SaveWriter w;
    w.WriteByte(0x00);
    w.WriteInt32(count);
    w.WriteBytes(elements);
    return std::move(w.bytes());
}

std::optional<SaveCollectionBody> ReadSaveCollectionBody(std::span<const uint8_t> body) {
    SaveReader r(body);
    // An empty body also reads as 0 here and is only caught by the ok() test below.
    if (r.ReadByte() != 0x00) return std::nullopt;
    const int32_t count = r.ReadInt32();
    if (!r.ok() || count < 0) return std::nullopt;
    // The elements are a view into the caller's bytes, which must outlive the result.
    return SaveCollectionBody{count, body.subspan(r.position())};
}

SaveFileContents ParseSaveFile(std::span<const uint8_t> bytes) {
    SaveFileContents out;
    auto fail = [&](std::string what) {
        // Only the first problem is kept, so an unknown type code is not overwritten by the
        // general message that follows it.
        if (!out.damaged) out.problem = std::move(what);
        out.damaged = true;
    };
    size_t pos = 0;
    while (pos < bytes.size()) {
        const uint8_t marker = bytes[pos];
        if (marker == 0x00) {
            // Zero padding ends the walk; anything else after it is data the walk cannot reach.
            if (std::any_of(bytes.begin() + static_cast<std::ptrdiff_t>(pos), bytes.end(), [](uint8_t b) { return b != 0; }))
                fail("a 0x00 byte at byte " + std::to_string(pos) + " ends the entries while data follows");
            break;
        }
        if (marker != SAVE_ENTRY_MARKER) {
            fail("wrong entry marker " + Hex(marker) + " at byte " + std::to_string(pos));
            break;
        }
        SaveReader r(bytes.subspan(pos + 1));
        std::string tag = r.ReadString();
        const int32_t length = r.ReadInt32();
        if (!r.ok()) {
            fail("entry at byte " + std::to_string(pos) + " is cut short");
            break;
        }
        // The reads succeeded, so bodyStart is at most the file size and the subtraction below
        // cannot wrap. A negative length fails the minimum test before it is cast.
        const size_t bodyStart = pos + 1 + r.position();
        // The smallest entry body: type marker, type code, terminator.
        if (length < 6 || static_cast<size_t>(length) > bytes.size() - bodyStart) {
            fail("entry \"" + tag + "\" has a length past the end of the file");
            break;
        }
        const size_t end = bodyStart + static_cast<size_t>(length);
        if (bytes[end - 1] != SAVE_ENTRY_TERMINATOR) {
            fail("entry \"" + tag + "\" has no terminator");
            break;
        }

        SaveEntryView e;
        e.tag = std::move(tag);
        e.offset = pos;
        e.size = end - pos;
        size_t p = bodyStart;
        // The kind byte is optional; the type marker 0xFF lies outside this range, so the first
        // body byte tells the two layouts apart.
        if (bytes[p] >= 0x51 && bytes[p] <= 0x64) e.collection = static_cast<SaveCollectionKind>(bytes[p++]);
        const size_t valueEnd = end - 1;
        const bool listOrSet = e.collection == SaveCollectionKind::None || e.collection == SaveCollectionKind::List ||
                               e.collection == SaveCollectionKind::Set;
        if (!listOrSet) {
            // Another collection kind (array, dictionary, queue, stack): kept as it is, not read.
            e.valueOffset = p;
            e.valueSize = valueEnd - p;
            out.entries.push_back(std::move(e));
            pos = end;
            continue;
        }
        // The minimum length of 6 leaves no room for a kind byte: a list entry of length 6 has
        // only 4 bytes before its terminator, and is caught here.
        bool readable = p + 5 <= valueEnd && bytes[p] == SAVE_TYPE_MARKER;
        if (readable) {
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(p + 1), 4, e.code.begin());
            e.valueOffset = p + 5;
            e.valueSize = valueEnd - e.valueOffset;
            const auto value = bytes.subspan(e.valueOffset, e.valueSize);
            if (!IsKnownSaveType(e.code)) {
                fail("entry \"" + e.tag + "\" has an unknown type code");
                readable = false;
            } else if (e.collection == SaveCollectionKind::None) {
                readable = ValueFits(e.code, value);
            } else {
                const auto body = ReadSaveCollectionBody(value);
                readable = body && ElementsFit(e.code, body->count, body->elements);
            }
        }
        if (readable) out.entries.push_back(std::move(e));
        else fail("entry \"" + e.tag + "\" holds a value that cannot be read");
        // The frame was sound, so the next entry's start is known even when this value was
        // unreadable. The breaks above are for frames that give no such position.
        pos = end;
    }
    // With zero padding this is where the padding starts, short of the data's size; the store's
    // start-up does not accept such an image as complete.
    out.walked = pos;
    return out;
}

}  // namespace engine

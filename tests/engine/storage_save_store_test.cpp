/*
 * Checks the save store from the bytes it writes up to the values it loads back. Saves go in
 * through the public calls, a background writer puts them on disk, and the tests then compare raw
 * bytes, parsed entries or reloaded values. Disk and store are only comparable once that writer is
 * idle, so the fixture's helpers flush before they touch the data folder. The later tests plant
 * hand-made bytes behind the store's back and check what is salvaged, what is set aside and what
 * is refused.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/file_util.hpp"
#include "engine/storage/save_format.hpp"
#include "engine/storage/save_store.hpp"
#include "support/test_support.hpp"

using namespace engine;
using Bytes = std::vector<uint8_t>;

namespace {

// Shared helpers for looking at the data folder directly. They are const because they change only
// files and the store's static state, not the fixture.
class SaveStoreTest : public testing_support::EngineTest {
protected:
    // What is on disk once the store's writer has caught up.
    Bytes FileBytes(const std::string& name) const {
        SaveStore::Flush();
        // A file that cannot be read comes back as empty bytes, the same as a file of length zero,
        // so a test that cares about the difference has to check existence itself.
        return ReadFileBytes(dataDir.File(name)).value_or(Bytes{});
    }
    void WriteRaw(const std::string& name, const Bytes& bytes) const {
        // An image still queued from an earlier save would otherwise be renamed over the planted
        // bytes after they were written.
        SaveStore::Flush();
        // The stream is a temporary, so it is closed at the end of this statement and the bytes
        // are there for the next read. Opening it for output also cuts off whatever the file held
        // before.
        std::ofstream(dataDir.File(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Lists tags in file order, not sorted, because the order of the entries is itself part of
    // what the tests check.
    std::vector<std::string> Tags(const std::string& name) const {
        const Bytes b = FileBytes(name);
        std::vector<std::string> tags;
        for (auto& e : ParseSaveFile(b).entries) tags.push_back(e.tag);
        return tags;
    }
    std::vector<std::string> FilesInDataDir() const {
        // Pending images lie in this same folder under temporary names until they are renamed, so
        // listing without a flush could pick them up.
        SaveStore::Flush();
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(dataDir.path())) names.push_back(e.path().filename().string());
        // Directory iteration has no defined order; sorting lets a test compare against a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Pins the format byte by byte, so a change that still reads its own output but breaks existing
// files fails here. An entry is 0x7E, tag length, tag, a four-byte little-endian length, 0xFF, a
// four-byte type code, the value and 0x7B. The length counts what follows it, closing byte
// included: for the bool that is 1 + 4 + 1 + 1 = 7.
TEST_F(SaveStoreTest, EntriesHaveTheExactByteLayout) {
    SaveStore::SaveBool(true, "GameConfig?tag=isBgmOn");
    EXPECT_EQ(FileBytes("GameConfig"), (Bytes{0x7E, 0x07, 0x69, 0x73, 0x42, 0x67, 0x6D, 0x4F, 0x6E, 0x07, 0x00, 0x00,
                                              0x00, 0xFF, 0x9C, 0x7C, 0x4D, 0xAD, 0x01, 0x7B}));

    SaveStore::SaveFloat(999.0f, "ARCADEScoreInfo?tag=bestTime");
    // The value is four bytes instead of one, so the length grows from 7 to 10 (0x0A). 999.0f is
    // 0x4479C000, stored low byte first as 00 C0 79 44.
    EXPECT_EQ(FileBytes("ARCADEScoreInfo"),
              (Bytes{0x7E, 0x08, 0x62, 0x65, 0x73, 0x74, 0x54, 0x69, 0x6D, 0x65, 0x0A, 0x00, 0x00, 0x00, 0xFF, 0x6B, 0xD7,
                     0x3E, 0x6E, 0x00, 0xC0, 0x79, 0x44, 0x7B}));

    const SaveTypeCode levelScore{0x77, 0x84, 0x17, 0x01};
    // The 10 is the size of one element in bytes, matching the ten-byte element saved below. A
    // code that is not registered makes an entry unreadable, as the UnknownTypeCode case further
    // down shows.
    RegisterSaveType(levelScore, 10);
    SaveStore::SaveCollection(SaveCollectionKind::List, levelScore, {}, "GlobalScoreInfo?tag=levelScores");
    // A collection puts its kind byte (0x53 for a list) before the 0xFF, and a zero byte and a
    // four-byte count after the type code. With no elements the length is 1 + 1 + 4 + 1 + 4 + 1 =
    // 12 (0x0C).
    EXPECT_EQ(FileBytes("GlobalScoreInfo"),
              (Bytes{0x7E, 0x0B, 0x6C, 0x65, 0x76, 0x65, 0x6C, 0x53, 0x63, 0x6F, 0x72, 0x65, 0x73, 0x0C, 0x00, 0x00, 0x00,
                     0x53, 0xFF, 0x77, 0x84, 0x17, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7B}));

    // The same tag again, so this replaces the empty list and the file still holds one entry. Ten
    // element bytes raise the length from 12 to 22 (0x16), and the 17 bytes before it are 1 + 1 +
    // 11 + 4.
    SaveStore::SaveCollection(SaveCollectionKind::List, levelScore, {1, {1, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
                              "GlobalScoreInfo?tag=levelScores");
    const Bytes one = FileBytes("GlobalScoreInfo");
    ASSERT_EQ(one.size(), 17u + 0x16);  // marker, tag, length field, then the entry length
    EXPECT_EQ(one[13], 0x16);
    const Bytes tail{0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x7B};
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), one.end() - static_cast<std::ptrdiff_t>(tail.size())));

    SaveStore::Collection six;
    six.count = 6;
    // Elements are handed over as one run of bytes already encoded, here six integers of four
    // bytes each, and the count is given separately.
    for (int32_t i = 0; i < 6; ++i) {
        SaveWriter w;
        w.WriteInt32(i);
        six.elements.insert(six.elements.end(), w.bytes().begin(), w.bytes().end());
    }
    SaveStore::SaveCollection(SaveCollectionKind::Set, SAVE_TYPE_ENUM, six, "Chars?tag=havingCharacters");
    const Bytes set = FileBytes("Chars");
    // The tag has 16 letters, so the header takes 1 + 1 + 16 + 4 = 22 bytes and the kind byte
    // stands at index 22. After it come 0xFF and the code (5), the zero byte and count (5), 24
    // element bytes and the closing byte, which makes 58.
    ASSERT_EQ(set.size(), 58u);
    EXPECT_EQ(set[22], 0x54);
    EXPECT_EQ(Bytes(set.begin() + 23, set.begin() + 28), (Bytes{0xFF, 0x90, 0x00, 0xAE, 0x84}));
    EXPECT_EQ(Bytes(set.begin() + 28, set.begin() + 33), (Bytes{0x00, 0x06, 0x00, 0x00, 0x00}));
    EXPECT_EQ(Bytes(set.end() - 5, set.end()), (Bytes{0x05, 0x00, 0x00, 0x00, 0x7B}));
}

TEST_F(SaveStoreTest, EveryKindReadsBackWhatWasSaved) {
    SaveStore::SaveBool(false, "F?tag=b");
    SaveStore::SaveInt(-123456, "F?tag=i");
    // Needs more than 32 bits, so a value cut down to an int on the way would not compare equal.
    SaveStore::SaveLong(int64_t{1} << 40, "F?tag=l");
    SaveStore::SaveFloat(0.1f, "F?tag=f");
    SaveStore::SaveString("1.0.0", "F?tag=s");
    SaveStore::SaveDateTime(DateTime::FromDate(2026, 12, 31), "F?tag=d");
    enum class Colour { Red, Green, Blue };
    SaveStore::SaveEnum(Colour::Blue, "F?tag=e");

    EXPECT_EQ(SaveStore::LoadBool("F?tag=b"), false);
    EXPECT_EQ(SaveStore::LoadInt("F?tag=i"), -123456);
    EXPECT_EQ(SaveStore::LoadLong("F?tag=l"), int64_t{1} << 40);
    // An exact comparison is right here: the four bytes are stored as they are, so nothing is
    // rounded between saving and loading.
    EXPECT_EQ(SaveStore::LoadFloat("F?tag=f"), 0.1f);
    EXPECT_EQ(SaveStore::LoadString("F?tag=s"), "1.0.0");
    EXPECT_EQ(SaveStore::LoadDateTime("F?tag=d"), DateTime::FromDate(2026, 12, 31));
    EXPECT_EQ(SaveStore::LoadEnumValue("F?tag=e"), 2);
    // Saved one after another, the keys stand in the reverse order of saving.
    EXPECT_EQ(Tags("F"), (std::vector<std::string>{"e", "d", "s", "f", "l", "i", "b"}));
}

TEST_F(SaveStoreTest, DateTicksCountFromYearOne) {
    EXPECT_EQ(DateTime::FromDate(1970, 1, 1).ticks, DateTime::UNIX_EPOCH_TICKS);
    EXPECT_EQ(DateTime::FromDate(1, 1, 1).ticks, 0);
    // 2000 is a leap year although it divides by 100, because it also divides by 400. The 29th of
    // February lies between the two dates, so the difference is 2; without the 400-year rule it
    // would be 1.
    EXPECT_EQ(DateTime::FromDate(2000, 3, 1).DayNumber() - DateTime::FromDate(2000, 2, 28).DayNumber(), 2);
    const DateTime now = DateTime::Now();
    EXPECT_GT(now.ticks, DateTime::FromDate(2020, 1, 1).ticks);
}

TEST_F(SaveStoreTest, ResavingATagLeavesOneEntryFirstAndKeepsTheOthersByteForByte) {
    SaveStore::SaveInt(1, "F?tag=a");
    SaveStore::SaveString("x", "F?tag=b");
    SaveStore::SaveInt(2, "F?tag=c");
    const Bytes before = FileBytes("F");
    // The tag held text before, so the new entry replaces the old one whatever its type was.
    SaveStore::SaveInt(7, "F?tag=b");
    EXPECT_EQ(Tags("F"), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(SaveStore::LoadInt("F?tag=b"), 7);
    // The untouched entries follow unchanged: c then a, exactly as they were.
    const Bytes after = FileBytes("F");
    // The file before was c, b, a, so entries 0 and 2 are the ones that must survive. Cutting them
    // out by offset and size and joining them gives the exact tail expected after the new b.
    const auto entries = ParseSaveFile(before).entries;
    const Bytes ca = Cat({Bytes(before.begin() + static_cast<std::ptrdiff_t>(entries[0].offset),
                                before.begin() + static_cast<std::ptrdiff_t>(entries[0].offset + entries[0].size)),
                          Bytes(before.begin() + static_cast<std::ptrdiff_t>(entries[2].offset), before.end())});
    EXPECT_TRUE(std::equal(ca.begin(), ca.end(), after.end() - static_cast<std::ptrdiff_t>(ca.size())));
    EXPECT_EQ(FilesInDataDir(), (std::vector<std::string>{"F"}));  // no temporary file left behind
}

TEST_F(SaveStoreTest, TextIsPrefixedWithItsUtf8ByteCountInLeb128) {
    SaveStore::SaveString("初期化", "F?tag=t");
    // Twelve bytes come before the value: marker, tag length, one tag letter, four length bytes,
    // 0xFF and four code bytes.
    const Bytes b = FileBytes("F");
    // Marker, tag "t", length, FF, code, then 9 (bytes, not 3 characters).
    EXPECT_EQ(b[12], 9);
    EXPECT_EQ(SaveStore::LoadString("F?tag=t"), "初期化");

    SaveWriter w;
    // LEB128 holds seven bits per byte, low bits first, with the top bit set while more follow.
    // 300 is 2 * 128 + 44, so the bytes are 44 + 128 = 0xAC and then 0x02.
    w.WriteLeb128(300);
    EXPECT_EQ(w.bytes(), (Bytes{0xAC, 0x02}));
    const std::string longText(300, 'a');
    SaveStore::SaveString(longText, "G?tag=t");
    const Bytes g = FileBytes("G");
    EXPECT_EQ(Bytes(g.begin() + 12, g.begin() + 14), (Bytes{0xAC, 0x02}));
    EXPECT_EQ(SaveStore::LoadString("G?tag=t"), longText);
}

TEST_F(SaveStoreTest, MissingFileOrTagIsNotAnError) {
    EXPECT_FALSE(SaveStore::Exists("Nothing?tag=a"));
    EXPECT_FALSE(SaveStore::LoadInt("Nothing?tag=a").has_value());
    SaveStore::SaveInt(1, "F?tag=a");
    EXPECT_TRUE(SaveStore::Exists("F?tag=a"));
    EXPECT_FALSE(SaveStore::Exists("F?tag=b"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(SaveStoreTest, AnEntryOfAnotherKindLoadsAsMissingWithAnErrorLine) {
    SaveStore::SaveBool(true, "F?tag=a");
    EXPECT_FALSE(SaveStore::LoadInt("F?tag=a").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "F?tag=a holds a boolean, not a 32-bit integer"));
    // The value type matches but the entry is a single value, not a set; the collection kind has
    // to match as well.
    EXPECT_FALSE(SaveStore::LoadCollection(SaveCollectionKind::Set, SAVE_TYPE_BOOL, "F?tag=a").has_value());
}

TEST_F(SaveStoreTest, IdentifiersNeedATagAndAPlainFileName) {
    const auto id = SaveStore::ParseIdentifier("GameConfig?tag=isBgmOn");
    ASSERT_TRUE(id);
    EXPECT_EQ(id->file, "GameConfig");
    EXPECT_EQ(id->tag, "isBgmOn");
    // In turn: no query, a key other than tag, an empty file name, and three names that would lead
    // out of the data folder or into a subfolder.
    for (const char* bad : {"GameConfig", "GameConfig?key=a", "?tag=a", "../GameConfig?tag=a", "a/b?tag=a", "..?tag=a"}) {
        EXPECT_FALSE(SaveStore::ParseIdentifier(bad)) << bad;
        EXPECT_FALSE(SaveStore::SaveInt(1, bad)) << bad;
    }
    // The parent folder is where "../GameConfig" would have ended up had the name been joined to
    // the path unchecked.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dataDir.path()).parent_path() / "GameConfig"));
}

TEST_F(SaveStoreTest, AWriteScopeReplacesTheFileOnceWithTheSameBytes) {
    SaveStore::SaveInt(1, "F?tag=a");
    SaveStore::SaveInt(2, "F?tag=b");
    SaveStore::SaveInt(3, "F?tag=a");
    const Bytes unscoped = FileBytes("F");
    // Reading the bytes above has flushed the writer, so no queued image can bring the file back
    // after this removal.
    std::filesystem::remove(dataDir.File("F"));
    {
        // Scopes nest: the end of the inner one must not write, since the outer one is still open.
        SaveStore::WriteScope outer;
        {
            SaveStore::WriteScope inner;
            SaveStore::SaveInt(1, "F?tag=a");
            SaveStore::SaveInt(2, "F?tag=b");
        }
        SaveStore::SaveInt(3, "F?tag=a");
        EXPECT_FALSE(std::filesystem::exists(dataDir.File("F")));  // written when the outer scope ends
        EXPECT_EQ(SaveStore::LoadInt("F?tag=a"), 3);                // reads see the pending file
    }
    EXPECT_EQ(FileBytes("F"), unscoped);
}

// One good entry "a" = 5, then a damaged second entry.
struct DamageCase {
    const char* name;
    Bytes tail;
    // GoogleTest finds this by argument lookup and prints the case's name in failure messages in
    // place of a raw dump of the object.
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedFileTest : public SaveStoreTest, public testing::WithParamInterface<DamageCase> {};

// Runs once per damaged tail. The first read salvages the entries before the damage, moves the
// damaged file to a name starting with "F.damaged-" and puts a good file in its place, which is
// why the second read logs nothing more.
TEST_P(DamagedFileTest, GoodEntriesSurviveTheFileIsKeptAsideAndTheNextSaveWritesAGoodFile) {
    SaveStore::SaveInt(5, "F?tag=a");
    // The good entry comes from the store itself, so the damage begins exactly where the next
    // entry would start.
    const Bytes damaged = Cat({FileBytes("F"), GetParam().tail});
    WriteRaw("F", damaged);

    EXPECT_EQ(SaveStore::LoadInt("F?tag=a"), 5);
    EXPECT_FALSE(SaveStore::Exists("F?tag=b"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Save file " + dataDir.File("F") + " is damaged"));
    EXPECT_EQ(log.Count("is damaged"), 1u);  // kept aside once, not at every read

    std::string backup;
    for (auto& n : FilesInDataDir())
        if (n.rfind("F.damaged-", 0) == 0) backup = n;
    ASSERT_FALSE(backup.empty());
    EXPECT_EQ(FileBytes(backup), damaged);

    EXPECT_TRUE(SaveStore::SaveInt(6, "F?tag=b"));
    const auto reread = ParseSaveFile(FileBytes("F"));
    EXPECT_FALSE(reread.damaged);
    EXPECT_EQ(SaveStore::LoadInt("F?tag=a"), 5);
    EXPECT_EQ(SaveStore::LoadInt("F?tag=b"), 6);
}

// Each tail breaks a different check. LengthPastTheEnd claims 0x50 = 80 bytes where 7 remain.
// UnknownTypeCode has a correct length of 10 and fails only on its code. TruncatedValue has a
// consistent length of 8, but that leaves two value bytes for a four-byte integer. CutOffMidEntry
// stops after two of the four length bytes.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedFileTest,
    testing::Values(
        DamageCase{"WrongMarker", {0x42, 0x01, 0x62}},
        DamageCase{"LengthPastTheEnd", {0x7E, 0x01, 0x62, 0x50, 0x00, 0x00, 0x00, 0xFF, 0x56, 0x08, 0xA8, 0xE2, 0x01, 0x7B}},
        DamageCase{"UnknownTypeCode", {0x7E, 0x01, 0x62, 0x0A, 0x00, 0x00, 0x00, 0xFF, 0x01, 0x02, 0x03, 0x04, 0x01, 0x00,
                                       0x00, 0x00, 0x7B}},
        DamageCase{"TruncatedValue", {0x7E, 0x01, 0x62, 0x08, 0x00, 0x00, 0x00, 0xFF, 0x56, 0x08, 0xA8, 0xE2, 0x01, 0x00,
                                      0x7B}},
        DamageCase{"CutOffMidEntry", {0x7E, 0x01, 0x62, 0x0A, 0x00}},
        // A 0x00 byte ends the walk, but what follows it is data, not padding.
        DamageCase{"ZeroMarkerThenData", {0x00, 0x00, 0x13}},
        DamageCase{"ZeroMarkerThenAnEntry", {0x00, 0x7E, 0x01, 0x62, 0x08, 0x00, 0x00, 0x00, 0xFF, 0x56, 0x08, 0xA8, 0xE2,
                                             0x01, 0x00, 0x00, 0x00, 0x7B}}),
    [](const testing::TestParamInfo<DamageCase>& i) { return std::string(i.param.name); });

// The opening brace is 0x7B, the byte that closes an entry, not the 0x7E that starts one. Nothing
// can be salvaged, so no new file is written and the copy set aside is the only one left.
TEST_F(SaveStoreTest, AWhollyForeignFileReadsAsEmptyAndIsKept) {
    const Bytes foreign{'{', '"', 'a', '"', ':', '1', '}'};
    WriteRaw("F", foreign);
    EXPECT_FALSE(SaveStore::Exists("F?tag=a"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "wrong entry marker 0x7B at byte 0"));
    EXPECT_FALSE(std::filesystem::exists(dataDir.File("F")));
    ASSERT_EQ(FilesInDataDir().size(), 1u);
    EXPECT_EQ(FileBytes(FilesInDataDir()[0]), foreign);
}

TEST_F(SaveStoreTest, EntriesOfOtherCollectionKindsAreKeptUnreadAndAreNotDamage) {
    // Collection bytes 0x51 to 0x64 other than list (0x53) and set (0x54) are kept unread; one
    // past either end is no collection byte, and the entry cannot be read.
    const struct {
        uint8_t kind;
        bool kept;
    } cases[] = {{0x50, false}, {0x51, true}, {0x52, true}, {0x55, true}, {0x56, true},
                 {0x57, true},  {0x63, true}, {0x64, true}, {0x65, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The log is shared by all the cases, so an earlier case's damage line would otherwise
        // count against this one.
        log.Clear();
        // Two 32-bit integers under "q".
        const Bytes entry{0x7E, 0x01, 0x71, 0x14, 0x00, 0x00, 0x00, c.kind, 0xFF, 0x56, 0x08, 0xA8, 0xE2, 0x00,
                          0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x7B};
        // A file of its own for each kind; the byte is promoted to int, so 0x50 gives "F80".
        const std::string name = "F" + std::to_string(c.kind);
        WriteRaw(name, entry);
        EXPECT_EQ(SaveStore::Exists(name + "?tag=q"), c.kept);
        EXPECT_FALSE(SaveStore::LoadCollection(SaveCollectionKind::List, SAVE_TYPE_INT32, name + "?tag=q").has_value());
        EXPECT_EQ(log.Contains("damaged"), !c.kept);
        if (!c.kept) continue;
        SaveStore::SaveInt(1, name + "?tag=a");
        const Bytes after = FileBytes(name);
        ASSERT_GE(after.size(), entry.size());
        // The new entry goes in front, so the unread one must form the unchanged end of the file.
        EXPECT_TRUE(std::equal(entry.begin(), entry.end(), after.end() - static_cast<std::ptrdiff_t>(entry.size())));
    }
}

TEST_F(SaveStoreTest, ZeroPaddingEndsTheFileAndIsLeftAsItIs) {
    SaveStore::SaveInt(5, "F?tag=a");
    const Bytes padded = Cat({FileBytes("F"), {0x00, 0x00, 0x00}});
    WriteRaw("F", padded);
    EXPECT_EQ(SaveStore::LoadInt("F?tag=a"), 5);
    EXPECT_FALSE(log.Contains("damaged"));
    // Loading alone must not rewrite the file, so the three padding bytes are still there.
    EXPECT_EQ(FileBytes("F"), padded);
}

TEST_F(SaveStoreTest, AFileWhoseFirstByteIsZeroWithDataAfterIsKeptAsideBeforeTheNextSave) {
    SaveStore::SaveInt(5, "GameConfig?tag=a");
    const Bytes hidden = Cat({{0x00}, FileBytes("GameConfig")});
    WriteRaw("GameConfig", hidden);
    EXPECT_FALSE(SaveStore::Exists("GameConfig?tag=a"));
    EXPECT_TRUE(SaveStore::SaveInt(6, "GameConfig?tag=b"));
    std::string backup;
    for (auto& n : FilesInDataDir())
        if (n.rfind("GameConfig.damaged-", 0) == 0) backup = n;
    ASSERT_FALSE(backup.empty());
    EXPECT_EQ(FileBytes(backup), hidden);
    // Only the new tag is present: the entry behind the zero byte is not salvaged, and survives
    // only in the copy set aside.
    EXPECT_EQ(Tags("GameConfig"), std::vector<std::string>{"b"});
}

}  // namespace

namespace {

// A damaged file whose aside name would be longer than a file name may be: it cannot be moved
// aside, so it is read as nothing there and never written over.
TEST_F(SaveStoreTest, ADamagedFileThatCannotBeMovedAsideIsLeftUnchanged) {
    // 240 letters fit the usual limit of 255 bytes for a file name, but ".damaged-" takes nine
    // more and leaves just six for the rest of the suffix.
    const std::string name(240, 'G');
    const Bytes damaged{0x7E, 0x01, 0x62, 0x0A, 0x00};
    WriteRaw(name, damaged);
    EXPECT_FALSE(SaveStore::Exists(name + "?tag=b"));
    EXPECT_FALSE(SaveStore::SaveInt(1, name + "?tag=a"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be moved aside"));
    EXPECT_EQ(FileBytes(name), damaged);
    EXPECT_EQ(FilesInDataDir(), std::vector<std::string>{name});
}

// The damaged file is moved aside, but the salvaged image cannot be written back (a file size
// limit of 4 bytes, in a child process of its own): the values read stay in memory, the failure
// is logged, the damaged copy is kept, and nothing half-written takes the file's place.
TEST_F(SaveStoreTest, ADamagedFileMovedAsideWhoseRewriteFailsKeepsWhatWasRead) {
    SaveStore::SaveInt(5, "F?tag=a");
    const Bytes damaged = Cat({FileBytes("F"), {0x7E, 0x01, 0x62, 0x0A, 0x00}});
    WriteRaw("F", damaged);
    // Each check sets its own bit, so the exit code tells which ones failed; the highest is 1 << 6
    // = 64, which fits the eight bits of an exit status.
    const auto child = [&] {
        // Writing past the limit raises this signal, which ends the process by default. Ignored,
        // it lets the write fail with an error the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{4, 4};
        setrlimit(RLIMIT_FSIZE, &small);
        int failed = 0;
        failed |= SaveStore::LoadInt("F?tag=a") != 5;
        failed |= !log.Contains(LogLevel::Error, "Save file " + dataDir.File("F") + " not written") << 1;
        failed |= !log.Contains(LogLevel::Error, "is damaged") << 2;
        failed |= std::filesystem::exists(dataDir.File("F")) << 3;
        std::vector<std::string> left;
        for (auto& e : std::filesystem::directory_iterator(dataDir.path())) left.push_back(e.path().string());
        // The copy is 17 + 5 = 22 bytes, more than the limit lets any new file hold, so setting it
        // aside has to be a rename and not a copy. The size test comes first and keeps left[0]
        // from being read when the folder is empty.
        failed |= (left.size() != 1 || ReadFileBytes(left[0]).value_or(Bytes{}) != damaged) << 4;
        failed |= SaveStore::SaveInt(6, "F?tag=b") << 5;  // still failing: refused
        failed |= (SaveStore::LoadInt("F?tag=a") != 5) << 6;
        // Leaves without running exit handlers or static destructors, so the result is exactly the
        // bits gathered above.
        _exit(failed);
    };
    EXPECT_EXIT(child(), testing::ExitedWithCode(0), "");
}

}  // namespace

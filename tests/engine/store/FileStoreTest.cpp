/*
 * Checks a store of named whole numbers, and of JSON documents under chosen keys, that is kept in
 * one JSON file. Opening reads the file and repairs what it finds: it removes a leftover temporary
 * file, sets damaged files aside under numbered names and falls back to the backup. Changes stay
 * in memory until a flush, which writes a temporary file, turns the old file into the backup and
 * renames the new one into place. Most tests put files in a temporary folder, open a store on
 * them, and then look at the values, the files left behind and the lines traced.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/FileStore.h"
#include "engine/platform/StoreText.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/engine/store/TraceCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;
using Values = std::map<std::string, long long>;

class FileStoreTest : public ::testing::Test {
  protected:
    fs::path file() const { return folder / "marrowgate6.json"; }
    // Appends to the whole name, giving marrowgate6.json.bak, where replace_extension would drop
    // the .json.
    fs::path sibling(const std::string& suffix) const { return file().string() + suffix; }

    // A good file as an earlier run would have left it.
    void save(const fs::path& path, const Values& values) const {
        // Written with the JSON library and not through a store, so that reading is tested apart
        // from writing.
        writeFile(path, nlohmann::json(values).dump());
    }

    test::TempFolder folder;
    test::TraceCapture trace;
};

TEST_F(FileStoreTest, RoundTripKeepsEveryValueExactly) {
    // The two extremes would lose their last digits if a value ever passed through a double.
    const Values values{{"3v1", 250},       {"5v2Blitz", 400},  {"neg", -7},
                        {"max", LLONG_MAX}, {"min", LLONG_MIN}, {"zero", 0}};
    {
        FileStore store(file());
        for (const auto& [k, v] : values) store.set(k, v);
        ASSERT_TRUE(store.flush());
    }
    // A second store on the same path can know just what reached the disk.
    FileStore reopened(file());
    EXPECT_EQ(reopened.all(), values);
    EXPECT_EQ(reopened.get("3v1"), 250);
    EXPECT_EQ(reopened.get("absent"), std::nullopt);
    EXPECT_TRUE(nlohmann::json::parse(readFile(file())).is_object());
    EXPECT_TRUE(trace.lines().empty()) << trace.text();
}

// Keys named as documents hold any JSON value, read and written back as it was; every other
// key keeps to whole numbers as before, so the same text opened without the names drops them.
TEST_F(FileStoreTest, DocumentKeysHoldAnyJsonValue) {
    using nlohmann::json;
    const DocumentKeys keys{"history", "notes"};
    const json history = json::parse(R"([{"mode": "5v2", "score": 120}, {"mode": "3v1"}])");
    const std::string contents = R"({"runs": 2, "history": )" + history.dump() +
                                 R"(, "notes": 7, "3v1": "abc", "other": [1]})";
    writeFile(file(), contents);

    FileStore store(file(), keys);
    EXPECT_EQ(store.all(), (Values{{"runs", 2}}));
    EXPECT_EQ(store.document("history"), history);
    EXPECT_EQ(store.document("notes"), json(7)) << "a whole number under a document key";
    // A key named as a document is read through document() alone, even when it holds a whole
    // number.
    EXPECT_EQ(store.get("notes"), std::nullopt);
    EXPECT_EQ(store.document("other"), std::nullopt) << "not named: a bad whole number";
    EXPECT_TRUE(trace.has({"'3v1'", "not a whole number"})) << trace.text();
    EXPECT_TRUE(trace.has({"'other'", "not a whole number"})) << trace.text();

    store.setDocument("history", json::array());
    store.set("notes", 8);  // a number replaces the document under the key
    ASSERT_TRUE(store.flush());
    FileStore reopened(file(), keys);
    EXPECT_EQ(reopened.document("history"), json::array());
    // The number set with set() comes back as a document, because the key is named as one on
    // reopening.
    EXPECT_EQ(reopened.document("notes"), json(8));
    EXPECT_EQ(reopened.all(), (Values{{"runs", 2}}));
    EXPECT_EQ(reopened.documents().size(), 2u);
    // Has to stay last: an opening that drops a value also rewrites the file without it, as
    // BadValueTest shows, and here history is dropped.
    EXPECT_EQ(FileStore(file()).all(), (Values{{"runs", 2}, {"notes", 8}}))
        << "opened without the names, only the whole numbers are read";
}

TEST_F(FileStoreTest, MissingFileGivesAnEmptyStoreQuietly) {
    FileStore store(file());
    EXPECT_TRUE(store.all().empty());
    EXPECT_TRUE(trace.lines().empty()) << trace.text();
}

TEST_F(FileStoreTest, FlushCreatesMissingParentFolders) {
    const fs::path nested = folder / "a" / "b" / "store.json";
    FileStore store(nested);
    store.set("runs", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(FileStore(nested).all(), (Values{{"runs", 1}}));
}

TEST_F(FileStoreTest, FlushKeepsThePreviousVersionAsBackup) {
    FileStore store(file());
    store.set("numGames", 1);
    ASSERT_TRUE(store.flush());
    store.set("numGames", 2);
    ASSERT_TRUE(store.flush());
    // It takes two flushes to get a backup, as the first finds no earlier file to keep.
    EXPECT_EQ(FileStore(sibling(".bak")).all(), (Values{{"numGames", 1}}));
    EXPECT_EQ(FileStore(file()).all(), (Values{{"numGames", 2}}));
    EXPECT_FALSE(fs::exists(sibling(".tmp")));
}

TEST_F(FileStoreTest, LeftoverTemporaryFileIsIgnoredAndRemoved) {
    save(file(), {{"3v1", 10}});
    writeFile(sibling(".tmp"), "{\"3v1\": 99");  // cut short by a crash
    FileStore store(file());
    // The value comes from the saved file, not the 99 in the unfinished one.
    EXPECT_EQ(store.all(), (Values{{"3v1", 10}}));
    EXPECT_FALSE(fs::exists(sibling(".tmp")));
    EXPECT_TRUE(trace.has({sibling(".tmp").string(), "interrupted"})) << trace.text();

    store.set("3v1", 11);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(FileStore(file()).all(), (Values{{"3v1", 11}}));
}

// A crash after the old file became the backup and before the new one was renamed in.
TEST_F(FileStoreTest, WriteInterruptedBetweenRenamesFallsBackToTheBackup) {
    save(sibling(".bak"), {{"runs", 1}, {"3v1", 30}});
    // The temporary file is complete and newer here, yet the backup wins: a leftover temporary
    // file is removed and not read.
    save(sibling(".tmp"), {{"runs", 1}, {"3v1", 40}});
    FileStore store(file());
    EXPECT_EQ(store.all(), (Values{{"runs", 1}, {"3v1", 30}}));
    EXPECT_FALSE(fs::exists(sibling(".tmp")));
}

// One way for a whole file to be unusable, with a piece of the text that the trace must give as
// the reason.
struct DamagedCase {
    std::string label;
    std::string contents;
    std::string reason;
};

// GoogleTest finds this by the type's namespace, so it must stay beside the struct. Without it a
// failure could print the contents too, which run to 200,000 brackets in one case.
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.label;
}

class DamagedFileTest : public FileStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, IsKeptAsideAndTheBackupUsed) {
    const auto& c = GetParam();
    writeFile(file(), c.contents);
    save(sibling(".bak"), {{"runs", 1}, {"5v2", 120}});

    FileStore store(file());
    EXPECT_EQ(store.all(), (Values{{"runs", 1}, {"5v2", 120}}));
    // The copy must match byte for byte, so that whatever was in the file can still be recovered
    // by hand.
    EXPECT_EQ(readFile(sibling(".damaged-1")), c.contents);
    EXPECT_TRUE(trace.has({file().string(), "damaged", c.reason})) << trace.text();
    EXPECT_TRUE(trace.has({"backup"})) << trace.text();

    // The next save writes a good file and leaves the damaged copy alone.
    store.set("5v2", 130);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(FileStore(file()).get("5v2"), 130);
    EXPECT_EQ(readFile(sibling(".damaged-1")), c.contents);
}

TEST_P(DamagedFileTest, WithNoBackupGivesAnEmptyStore) {
    const auto& c = GetParam();
    writeFile(file(), c.contents);

    FileStore store(file());
    EXPECT_TRUE(store.all().empty());
    EXPECT_EQ(readFile(sibling(".damaged-1")), c.contents);
    // The damaged file is moved and not copied, so nothing is left at the path until the next
    // flush.
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_TRUE(trace.has({file().string(), "starting empty"})) << trace.text();
}

// The binary case gives its length, 4, because the string would otherwise end at the zero byte.
// The limit on nesting counts the outer object: with 64 arrays inside it, OneLevelTooDeep reaches
// 65 levels. The last case is valid JSON padded with kMaxBytes spaces, so its size alone is what
// gets it refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"Truncated", "{\"3v1\": 25", "not valid JSON"},
        DamagedCase{"Empty", "", "not valid JSON"},
        DamagedCase{"Binary", std::string("\x01\xff\x00z", 4), "not valid JSON"},
        DamagedCase{"Array", "[1, 2, 3]", "not a JSON object"},
        // Found by a hostile tester: writing out the bad value recursed until the stack ran out.
        DamagedCase{"DeeplyNested",
                    "{\"runs\":1,\"3v1\":3,\"x\":" + std::string(100000, '[') +
                        std::string(100000, ']') + "}",
                    "nests deeper than 64 levels"},
        DamagedCase{"OneLevelTooDeep",
                    "{\"x\":" + std::string(64, '[') + std::string(64, ']') + "}",
                    "nests deeper than 64 levels"},
        DamagedCase{"LargerThanAStoreMayBe",
                    "{\"runs\": 1" + std::string(StoreText::kMaxBytes, ' ') + "}",
                    "a store may hold"}),
    [](const auto& info) { return info.param.label; });

// A file that is good but for one value keeps every other value; the bad one is left out,
// named in a short line, and the file as it was is kept aside as well.
struct BadValueCase {
    std::string label;
    std::string value;  // the JSON text of "5v2Blitz"
    std::string reason;
};

// Keeps the long values out of failure messages; one of them has 100,000 letters.
void PrintTo(const BadValueCase& c, std::ostream* os) {
    *os << c.label;
}

class BadValueTest : public FileStoreTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(BadValueTest, FallsOutAloneAndTheFileIsKeptAside) {
    const auto& c = GetParam();
    const std::string contents = "{\"runs\":3,\"3v1\":12,\"5v2\":7,\"5v2Blitz\":" + c.value + "}";
    writeFile(file(), contents);
    // The backup says runs is 1 and the file says 3, so the check below also shows that one bad
    // value does not send the store to the backup.
    save(sibling(".bak"), {{"runs", 1}});

    FileStore store(file());
    EXPECT_EQ(store.all(), (Values{{"runs", 3}, {"3v1", 12}, {"5v2", 7}}));
    EXPECT_EQ(readFile(sibling(".damaged-1")), contents);
    EXPECT_EQ(FileStore(file()).all(), (Values{{"runs", 3}, {"3v1", 12}, {"5v2", 7}}))
        << "the values kept are written back at once";
    EXPECT_TRUE(trace.has({file().string(), "'5v2Blitz'", c.reason})) << trace.text();
    // The value is quoted in the trace, so a long one has to be cut short to keep the line
    // readable.
    for (const auto& line : trace.lines()) EXPECT_LT(line.size(), 300u) << line.substr(0, 300);

    store.set("3v1", 13);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(FileStore(file()).all(), (Values{{"runs", 3}, {"3v1", 13}, {"5v2", 7}}));
    EXPECT_EQ(readFile(sibling(".damaged-1")), contents);
    // The file was rewritten without the bad value, so the later openings find nothing wrong and
    // make no second copy.
    EXPECT_FALSE(fs::exists(sibling(".damaged-2")));
}

// 9223372036854775808 is one more than a signed 64-bit number can hold. It and the next case would
// still fit an unsigned one, while the large negative value fits neither. 12.0 is refused although
// it equals a whole number, since it is written as a fraction. The 60 nested arrays make 61 levels
// with the outer object, under the limit of 64, so the value falls out and not the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadValueTest,
    ::testing::Values(BadValueCase{"Text", "\"abc\"", "not a whole number: \"abc\""},
                      BadValueCase{"WrittenAsFraction", "12.0", "not a whole number: 12.0"},
                      BadValueCase{"Fraction", "1.5", "not a whole number: 1.5"},
                      BadValueCase{"Null", "null", "not a whole number: null"},
                      BadValueCase{"Boolean", "true", "not a whole number: true"},
                      BadValueCase{"BeyondSigned", "9223372036854775808", "out of range"},
                      BadValueCase{"FarBeyondSigned", "10000000000000000000", "out of range"},
                      BadValueCase{"FarBelowSigned", "-99999999999999999999", "out of range"},
                      BadValueCase{"Object", "{\"a\": 1}", "not a whole number: {\"a\":1}"},
                      BadValueCase{"NestedWithinTheLimit",
                                   std::string(60, '[') + std::string(60, ']'),
                                   "not a whole number: [[[["},
                      BadValueCase{"LongText", "\"" + std::string(100000, 'z') + "\"", "zzz..."}),
    [](const auto& info) { return info.param.label; });

TEST_F(FileStoreTest, OutOfRangeValueFallsOutAloneOnceAndIsNeverWrittenBack) {
    writeFile(file(), "{\"3v1\": -5, \"5v2\": 9223372036854775807, \"runs\": 1}");
    FileStore store(file());
    // Both values are valid whole numbers, so opening accepts them, and it is the range asked for
    // here that rules them out. The limits are inclusive, as the 1 read within 0 to 1 shows.
    EXPECT_EQ(store.getWithin("3v1", 0, 100), std::nullopt);
    EXPECT_EQ(store.getWithin("5v2", 0, 100), std::nullopt);
    EXPECT_EQ(store.getWithin("runs", 0, 1), 1);
    EXPECT_EQ(store.getWithin("absent", 0, 1), std::nullopt);
    // A value found out of range is dropped from memory as well, so the flush below cannot write
    // it back.
    EXPECT_EQ(store.all(), (Values{{"runs", 1}}));
    EXPECT_TRUE(trace.has({file().string(), "'3v1' is -5, outside 0 to 100"})) << trace.text();
    EXPECT_TRUE(fs::exists(sibling(".damaged-1")));
    EXPECT_FALSE(fs::exists(sibling(".damaged-2"))) << "one copy per opening";
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(FileStore(file()).all(), (Values{{"runs", 1}}));
}

TEST_F(FileStoreTest, ManyBadValuesGiveAFewLines) {
    std::string contents = "{\"runs\": 1";
    // Adds k0 to k999, all holding text. A line for each would flood the trace, so the rest are
    // summed up in one.
    for (int i = 0; i < 1000; ++i) contents += ",\"k" + std::to_string(i) + "\": \"x\"";
    writeFile(file(), contents + "}");
    FileStore store(file());
    EXPECT_EQ(store.all(), (Values{{"runs", 1}}));
    EXPECT_LT(trace.lines().size(), 20u) << trace.text();
    EXPECT_TRUE(trace.has({"more values left out"})) << trace.text();
}

TEST_F(FileStoreTest, AFullStoreIsWrittenCompactlyAndReadsBack) {
    // Indented, these keys take more than a store may hold; compact, they fit.
    FileStore store(file());
    Values values;
    // A compact entry with a five-digit number, such as "key12345":1000000012345 and its comma,
    // takes 25 bytes. Counting 25 for each fills the store almost to its limit, and the line break
    // and indent of each entry would push it over.
    for (int i = 0; values.size() * 25 < StoreText::kMaxBytes; ++i) {
        values["key" + std::to_string(i)] = 1000000000000LL + i;
    }
    for (const auto& [k, v] : values) store.set(k, v);
    ASSERT_TRUE(store.flush());
    EXPECT_LE(fs::file_size(file()), StoreText::kMaxBytes);
    // The first key follows the brace directly, with no line break or indent between them.
    EXPECT_EQ(readFile(file()).substr(0, 5), "{\"key");
    EXPECT_EQ(FileStore(file()).all(), values);
}

TEST_F(FileStoreTest, SecondDamageDoesNotOverwriteTheFirstCopyKeptAside) {
    writeFile(file(), "first damage");
    // Opening alone sets the file aside, so the store can be a temporary. The braces matter: with
    // round brackets the line would declare a function called file.
    FileStore{file()};
    writeFile(file(), "second damage");
    FileStore{file()};
    EXPECT_EQ(readFile(sibling(".damaged-1")), "first damage");
    EXPECT_EQ(readFile(sibling(".damaged-2")), "second damage");
}

TEST_F(FileStoreTest, DamagedBackupIsKeptAsideToo) {
    writeFile(file(), "{bad");
    writeFile(sibling(".bak"), "{worse");
    FileStore store(file());
    EXPECT_TRUE(store.all().empty());
    EXPECT_EQ(readFile(sibling(".damaged-1")), "{bad");
    // The number goes after the backup's own name, so copies of the two files cannot be mixed up.
    EXPECT_EQ(readFile(sibling(".bak.damaged-1")), "{worse");
}

TEST_F(FileStoreTest, UnreadablePathIsKeptAside) {
    fs::create_directory(file());  // a folder where the file should be
    save(sibling(".bak"), {{"runs", 1}});
    FileStore store(file());
    EXPECT_EQ(store.all(), (Values{{"runs", 1}}));
    // The folder is renamed as it stands, which frees the path for a later save.
    EXPECT_TRUE(fs::is_directory(sibling(".damaged-1")));
    EXPECT_TRUE(trace.has({file().string(), "not a regular file"})) << trace.text();
}

TEST_F(FileStoreTest, FailedWriteIsLoggedAndRetriedByTheNextFlush) {
    // Tests run as root, so permissions cannot block the write; a file standing where the
    // parent folder should be does.
    const fs::path blocker = folder / "data";
    writeFile(blocker, "not a folder");
    const fs::path path = blocker / "store.json";

    FileStore store(path);
    store.set("3v1", 5);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(trace.has({path.string(), "not saved"})) << trace.text();
    store.set("runs", 1);
    EXPECT_FALSE(store.flush());
    // A failed flush loses nothing from memory, including what was set before the first attempt.
    EXPECT_EQ(store.all(), (Values{{"3v1", 5}, {"runs", 1}}));

    fs::remove(blocker);
    // Nothing is set after the last failure, so this flush writes only because the store still
    // counts its changes as unsaved. It also creates the folder that the blocker stood in for.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(FileStore(path).all(), (Values{{"3v1", 5}, {"runs", 1}}));
}

// A failure after the old file is already in place must leave it readable.
TEST_F(FileStoreTest, FailedWriteOfTheTemporaryFileKeepsTheSavedVersion) {
    save(file(), {{"3v1", 10}});
    FileStore store(file());
    // Made after the store is opened, because opening clears away a leftover temporary file. With
    // something inside it the folder cannot be overwritten or removed as a plain file could.
    fs::create_directories(sibling(".tmp") / "in-the-way");
    store.set("3v1", 20);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(trace.has({file().string(), "not saved", ".tmp"})) << trace.text();
    EXPECT_EQ(FileStore(file()).get("3v1"), 10);

    fs::remove_all(sibling(".tmp"));
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(FileStore(file()).get("3v1"), 20);
    // The failed attempt left the old file where it was, so the retry could still turn it into the
    // backup.
    EXPECT_EQ(FileStore(sibling(".bak")).get("3v1"), 10);
}

TEST_F(FileStoreTest, ClearEmptiesMemoryAndReachesTheFileOnFlush) {
    save(file(), {{"3v1", 10}});
    FileStore store(file());
    store.clear();
    EXPECT_TRUE(store.all().empty());
    // The file still holds the old value, so clearing can be lost if no flush follows.
    EXPECT_EQ(FileStore(file()).get("3v1"), 10);
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(FileStore(file()).all().empty());
}

}  // namespace
}  // namespace engine

// The file store writing in the background, as the game's shells open it: what a flush hands
// over reaches the file by the time anyone reads it or the store closes, the backup and the
// temporary file work as when writing in place, and a failed write is logged on the caller's
// thread, reported by the next flush and retried by it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/FileStore.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/engine/store/TraceCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;
using Values = std::map<std::string, long long>;

class BackgroundFileStore : public ::testing::Test {
  protected:
    fs::path file() const { return folder / "marrowgate6.json"; }
    fs::path sibling(const std::string& suffix) const { return file().string() + suffix; }
    std::unique_ptr<FileStore> open(const fs::path& path) const {
        return std::make_unique<FileStore>(path, DocumentKeys{}, FileStore::Writing::Background);
    }
    // The file as the next start reads it (in place, as a reader after the writes).
    static Values onDisk(const fs::path& path) { return FileStore(path).all(); }

    test::TempFolder folder;
    test::TraceCapture trace;
};

// Many saves in a row, none waited for: closing the store waits, and the newest is on disk.
TEST_F(BackgroundFileStore, ClosingWaitsForTheNewestSave) {
    {
        auto store = open(file());
        for (long long n = 1; n <= 200; ++n) {
            store->set("numGames", n);
            store->set("3v1", 10 * n);
            ASSERT_TRUE(store->flush());
        }
    }
    EXPECT_EQ(onDisk(file()), (Values{{"numGames", 200}, {"3v1", 2000}}));
    EXPECT_FALSE(fs::exists(sibling(".tmp")));
    EXPECT_TRUE(trace.lines().empty()) << trace.text();
}

// The text is made at the flush: values changed afterwards wait for the next flush.
TEST_F(BackgroundFileStore, AFlushWritesTheValuesAsTheyWereThen) {
    auto store = open(file());
    store->set("3v1", 1);
    ASSERT_TRUE(store->flush());
    store->set("3v1", 2);
    store->set("runs", 1);
    store->waitForWrites();
    EXPECT_EQ(onDisk(file()), (Values{{"3v1", 1}}));
}

TEST_F(BackgroundFileStore, EachWriteKeepsThePreviousVersionAsBackup) {
    auto store = open(file());
    store->set("numGames", 1);
    ASSERT_TRUE(store->flush());
    store->waitForWrites();
    store->set("numGames", 2);
    ASSERT_TRUE(store->flush());
    store->waitForWrites();
    EXPECT_EQ(onDisk(sibling(".bak")), (Values{{"numGames", 1}}));
    EXPECT_EQ(onDisk(file()), (Values{{"numGames", 2}}));
    EXPECT_FALSE(fs::exists(sibling(".tmp")));
}

// A bad value found while a save is on its way: the copy kept aside is the file that save
// left, not the one before it, nor nothing at all (caught between its two renames).
TEST_F(BackgroundFileStore, KeepingAsideWaitsForTheWriteUnderWay) {
    writeFile(file(), R"({"runs": 1})");
    auto store = open(file());
    store->set("3v1", 500);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(store->getWithin("3v1", 0, 100), std::nullopt);
    ASSERT_TRUE(fs::exists(sibling(".damaged-1")));
    EXPECT_EQ(nlohmann::json::parse(readFile(sibling(".damaged-1"))),
              nlohmann::json({{"runs", 1}, {"3v1", 500}}));
    store->waitForWrites();
    EXPECT_EQ(onDisk(file()), (Values{{"runs", 1}})) << "the values kept are written back";
}

struct Blocker {
    std::string label;
    std::function<fs::path(const fs::path& folder)> block;  // gives the store's path
    std::function<void(const fs::path& path)> unblock;
    std::string reason;  // in the failure's line
};

void PrintTo(const Blocker& b, std::ostream* os) {
    *os << b.label;
}

class FailedBackgroundWrite : public BackgroundFileStore,
                              public ::testing::WithParamInterface<Blocker> {};

// The write fails on the thread; the caller hears of it at its next flush (false) or wait,
// in a line of its own log; that flush is the retry, and once the way is clear a flush puts
// every value on disk. A saved version stays readable throughout.
TEST_P(FailedBackgroundWrite, IsLoggedReportedByTheNextFlushAndRetried) {
    const Blocker& b = GetParam();
    const fs::path path = b.block(folder.path());
    const Values before = fs::exists(path) ? onDisk(path) : Values{};
    auto store = open(path);
    store->set("3v1", 5);
    EXPECT_TRUE(store->flush()) << "no failure known yet";
    store->waitForWrites();
    EXPECT_TRUE(trace.has({path.string(), "not saved", b.reason})) << trace.text();
    EXPECT_EQ(fs::exists(path) ? onDisk(path) : Values{}, before);

    store->set("runs", 1);
    EXPECT_FALSE(store->flush()) << "the last write failed";
    store->waitForWrites();
    b.unblock(path);
    EXPECT_FALSE(store->flush()) << "the retry before the way was clear failed too";
    store->waitForWrites();
    EXPECT_TRUE(store->flush());
    store.reset();
    EXPECT_EQ(onDisk(path), (Values{{"3v1", 5}, {"runs", 1}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedBackgroundWrite,
    ::testing::Values(
        // Tests run as root, so permissions cannot block a write; a file standing where the
        // parent folder should be does.
        Blocker{"FileWhereTheFolderShouldBe",
                [](const fs::path& folder) {
                    writeFile(folder / "data", "not a folder");
                    return folder / "data" / "store.json";
                },
                [](const fs::path& path) { fs::remove(path.parent_path()); }, "cannot create"},
        // A folder in the way of the temporary file, with a saved version in place.
        Blocker{"FolderWhereTheTemporaryFileGoes",
                [](const fs::path& folder) {
                    writeFile(folder / "store.json", R"({"3v1": 4})");
                    fs::create_directories(folder / "store.json.tmp" / "in-the-way");
                    return folder / "store.json";
                },
                [](const fs::path& path) { fs::remove_all(path.string() + ".tmp"); }, ".tmp"}),
    [](const auto& info) { return info.param.label; });

// The last write fails and the store closes: the line says the save is lost, not that a
// next flush will bring it.
TEST_F(BackgroundFileStore, AWriteThatFailsAsTheStoreClosesIsLoggedAsLost) {
    writeFile(folder / "data", "not a folder");
    const fs::path path = folder / "data" / "store.json";
    {
        auto store = open(path);
        store->set("3v1", 5);
        store->flush();
    }
    EXPECT_TRUE(trace.has({path.string(), "not saved", "closing"})) << trace.text();
    EXPECT_FALSE(trace.has({"next flush"})) << trace.text();
}

}  // namespace
}  // namespace engine

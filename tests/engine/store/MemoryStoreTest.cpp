/*
 * Exercises the in-memory store through its public calls: whole numbers and documents share one
 * set of keys but are read and listed separately. Each test starts from its own store, and its
 * checks depend on the writes made just before them, since a later write replaces what the key
 * held, whichever kind that was.
 */
#include <gtest/gtest.h>

#include "engine/platform/MemoryStore.h"

namespace engine {
namespace {

TEST(MemoryStoreTest, SetGetOverwriteAndClear) {
    MemoryStore store;
    EXPECT_EQ(store.get("runs"), std::nullopt);
    store.set("runs", 1);
    store.set("3v1", 0);
    store.set("runs", 2);
    EXPECT_EQ(store.get("runs"), 2);
    EXPECT_EQ(store.get("3v1"), 0);  // a stored zero is present, not absent
    // Comparing the whole map also catches an extra key or a leftover of the first value of runs.
    EXPECT_EQ(store.all(), (std::map<std::string, long long>{{"3v1", 0}, {"runs", 2}}));
    EXPECT_TRUE(store.flush());
    store.clear();
    EXPECT_TRUE(store.all().empty());
}

// A key holds a whole number or a document, never both; erase and clear take either.
TEST(MemoryStoreTest, AKeyHoldsANumberOrADocument) {
    MemoryStore store;
    store.setDocument("history", nlohmann::json::array({1, 2}));
    store.set("runs", 1);
    EXPECT_EQ(store.document("history"), nlohmann::json::array({1, 2}));
    EXPECT_EQ(store.get("history"), std::nullopt);
    store.set("history", 3);
    EXPECT_EQ(store.document("history"), std::nullopt);
    EXPECT_EQ(store.get("history"), 3);
    // A bare JSON string counts as a document too, and it pushes out the number 3.
    store.setDocument("history", "text");
    EXPECT_EQ(store.get("history"), std::nullopt);
    EXPECT_EQ(store.documents().size(), 1u);
    store.erase("history");
    EXPECT_TRUE(store.documents().empty());
    store.setDocument("notes", nlohmann::json::object());
    store.clear();
    EXPECT_TRUE(store.documents().empty());
    EXPECT_TRUE(store.all().empty());
}

}  // namespace
}  // namespace engine

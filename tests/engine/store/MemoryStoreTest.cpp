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
    EXPECT_EQ(store.all(), (std::map<std::string, long long>{{"3v1", 0}, {"runs", 2}}));
    EXPECT_TRUE(store.flush());
    store.clear();
    EXPECT_TRUE(store.all().empty());
}

}  // namespace
}  // namespace engine

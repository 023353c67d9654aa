#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/PageList.h"

namespace engine {
namespace {

// The build's list reads whole; a line that is not "NAME SIZE" is left out and named, the
// others still count; none (an asset folder from before the list) is no page and no error.
TEST(PageList, ReadsEachNameAndSizeAndLeavesOutALineThatIsNot) {
    struct Case {
        const char* text;
        std::vector<PageSpec> pages;
        const char* error;  // empty: none
    };
    const Case cases[] = {
        {"interface 2048\nfigures1 2048\n", {{"interface", 2048}, {"figures1", 2048}}, ""},
        {"a 64\r\n\nb 128", {{"a", 64}, {"b", 128}}, ""},
        {"", {}, ""},
        {"a 64\nb\nc 32\n", {{"a", 64}, {"c", 32}}, "line 2 is not \"NAME SIZE\": \"b\""},
        {"a 0\n", {}, "line 1 is not \"NAME SIZE\": \"a 0\""},
        {"a -64\n", {}, "line 1 is not \"NAME SIZE\": \"a -64\""},
        {"a 64px\n", {}, "line 1 is not \"NAME SIZE\": \"a 64px\""},
        {" 64\n", {}, "line 1 is not \"NAME SIZE\": \" 64\""},
        {"a 99999999999\n", {}, "line 1 is not \"NAME SIZE\": \"a 99999999999\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(parsePageList(c.text, &error), c.pages);
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace engine

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A GPU page the game's sheets are placed on at build time, known before any sheet loads so
// the renderer can make its storage ahead.
struct PageSpec {
    std::string name;
    int size = 0;  // pixels a side
    bool operator==(const PageSpec&) const = default;
};

// The build's list of pages: one "NAME SIZE" a line. A line that does not read so is left out
// and said in *error (the rest still count): its page is then made when its first sheet is.
std::vector<PageSpec> parsePageList(std::string_view text, std::string* error);

}  // namespace engine

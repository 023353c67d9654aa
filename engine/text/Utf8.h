#pragma once

#include <string_view>
#include <vector>

namespace engine {

// Code points of UTF-8 text. Malformed bytes become U+FFFD each, so bad input shows as a
// replacement mark instead of cutting the text short.
std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace engine

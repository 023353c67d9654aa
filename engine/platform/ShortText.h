#pragma once

#include <cstddef>
#include <string>

namespace engine {

// A piece of outside text fit for a message: at most `max` bytes, cut on a character
// boundary and marked with "...", so a hostile file never writes pages into the log.
inline std::string shortText(const std::string& text, std::size_t max = 40) {
    if (text.size() <= max) return text;
    std::size_t end = max;
    // Never split a UTF-8 sequence: back off over its continuation bytes.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "...";
}

}  // namespace engine

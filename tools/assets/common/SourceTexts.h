#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

// The texts a program can show, as far as its sources spell them: every string literal of a
// C++ source, with its escapes resolved. Comments and character literals are skipped; raw
// strings are taken as they stand. A text written with a numeric escape (\x, \u, an octal
// digit) throws: the fonts are cut to the characters the sources show, so a text has to
// write its characters themselves (UTF-8) to be given their glyphs.
std::vector<std::string> stringLiterals(std::string_view source, const std::string& where = {});

// The string literals of every .cpp and .h file under each folder, in path order.
std::vector<std::string> sourceTexts(const std::vector<std::filesystem::path>& folders);

}  // namespace assets

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assets::art {

// The characters every delivered face keeps: printable ASCII, so that names, numbers and
// any text made of plain letters never miss a glyph, and every character of texts.
std::vector<char32_t> keptCharacters(const std::vector<std::string>& texts);

// Writes the two faces the texts name into dir, each cut to keptCharacters(texts) with its
// outlines, metrics and kerning as they were (and no hinting, which the game's rasteriser
// does not use), their licences, and dir/fonts.json mapping each name to its file.
void writeFonts(const std::filesystem::path& dir, const std::vector<std::string>& texts);

}  // namespace assets::art

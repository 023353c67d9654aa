#pragma once

#include <filesystem>

namespace assets::art {

// Copies the two faces the texts name, with their licences, into dir and writes
// dir/fonts.json mapping each name to its file.
void copyFonts(const std::filesystem::path& dir);

}  // namespace assets::art

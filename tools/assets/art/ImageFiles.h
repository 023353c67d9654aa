#pragma once

#include <filesystem>

#include "art/Canvas.h"

namespace assets::art {

void writePng(const Surface& s, const std::filesystem::path& path);
// Opaque picture as baseline JPEG (alpha dropped), quality 1..100.
void writeJpeg(const Surface& s, const std::filesystem::path& path, int quality);

}  // namespace assets::art

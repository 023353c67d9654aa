#pragma once

#include <cairo.h>

#include <filesystem>

namespace assets {

// Writes an ARGB32 image surface as PNG: as a palette of at most 256 colours (libimagequant,
// dithered where it helps) when that keeps the picture close to the drawing, which makes the
// file about a quarter of the size; with all its colours otherwise. The same pixels always
// give the same bytes. Throws on a failure to quantise or write.
void writePng(cairo_surface_t* surface, const std::filesystem::path& path);

}  // namespace assets

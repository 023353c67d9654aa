#pragma once

#include "common/Generators.h"

namespace assets {

// Puts the sheets the game draws together on shared GPU pages of PAGE_SIZE pixels: the
// interface sheet, the game elements, the ball, the confetti and the room for the baked glyphs
// on one; the figures' sheets on three more. Every sheet stays its own file; its description
// (delivered and compiled in) gains where on which page it goes, so the renderer uploads it there
// and draws frames of different sheets in one batch. Places are powers of two on power-of-two
// corners, so no smaller level of a page mixes two sheets. Throws when a page cannot hold its
// sheets. Also writes the list of pages (embedded/pages.txt, "NAME SIZE" a line).
void placeOnPages(const Output& out);

constexpr int PAGE_SIZE = 2048;  // every WebGL 1 phone takes it
constexpr int GLYPH_ROOM = 1024;

}  // namespace assets

#pragma once

// What a text field draws, measured with the fonts the renderer holds: the width of its
// widest line, the rectangle its lines cover, and a size that keeps it within its box. With
// no renderer (no GPU) nothing can be measured: the answers are none, and sizes stay.

#include <optional>

#include "engine/display/Geometry.h"
#include "engine/display/TextField.h"

namespace training::TextFit {

// The widest line at the field's font size, in the field's own units.
std::optional<float> widestLine(const engine::TextField& field);
// The part of the field's box its lines cover, placed by its alignment, in targetSpace.
std::optional<engine::Rectangle> drawnBounds(const engine::TextField& field,
                                             const engine::DisplayObject* targetSpace);
// Lowers the font size until every line fits the box's width (never below half of it).
void shrinkToFit(engine::TextField& field);

}  // namespace training::TextFit

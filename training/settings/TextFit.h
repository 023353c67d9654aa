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
// Lowers the font size until every line fits the box's width less inset on each side, never
// below minSize (none: half the size it has).
void shrinkToFit(engine::TextField& field, std::optional<float> minSize = std::nullopt,
                 float inset = 0);
// A text's size for the player's setting, brought down where the larger one would not fit
// its box's width (less inset each side), never below the plain size.
void applyTextScale(engine::TextField& field, float plainSize, float inset = 0);

}  // namespace training::TextFit

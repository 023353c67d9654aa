#pragma once

#include "engine/display/Geometry.h"

namespace training {

class Game;

// A running match follows a new surface size (a window resized, a phone turned, a browser
// bar shown): the drill goes where a match set up at the new size would have it, and
// everything of the match moves with it by the same amount, so play goes on unchanged.

// The drill's centre for a match (or a lesson) set up on the canvas the device shows now.
engine::Point drillCentreNow(bool lesson);
// Moves the pitch, cones, markers, figures, ball and every spot they head for by `by`. The
// pitch never uncovers the top of the canvas.
void shiftMatch(Game& game, engine::Point by);
// Both: the match moved to where its drill belongs now.
void followResize(Game& game);

}  // namespace training

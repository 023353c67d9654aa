#pragma once

#include <array>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"

namespace training {

class Game;

// Builds a match from its record: the mode's numbers, the drill's centre, the pitch with its
// cones, the ring of a wrong position and the tap marker, the figures and the ball, and the
// formations a match starts and restarts in. It keeps the pitch's items.
class MatchSetup {
  public:
    explicit MatchSetup(Game& game);

    // Everything on the pitch, in the order it is drawn.
    void build();
    // A plain match's first formation and holder.
    void placeFormation();
    // PLAY AGAIN: three figures back on corners 1 to 3, five where they stand, figure 0 holds.
    void placeRestartFormation();

    engine::ImagePtr background;
    // Clockwise from the top left.
    std::array<engine::ImagePtr, 4> cones;
    engine::ImagePtr gameOverCircle;
    engine::MovieClipPtr pointer;

  private:
    void readRecord();
    void layPitch();
    void buildFigures();

    Game& game_;
};

}  // namespace training

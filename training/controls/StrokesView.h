#pragma once

// Straight strokes drawn as thin rotated quads, each over a darker, wider edge so that a
// green stroke still reads on the green pitch. Shows the lanes of a decision (LaneDrawing's
// strokes) and the reach ring of a position decision. Not touchable: taps go to the pitch.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/Sprite.h"
#include "training/feedback/LaneDrawing.h"

namespace training {

class StrokesView : public engine::Sprite {
  public:
    static constexpr std::uint32_t EDGE_COLOR = 0x0B1A0E;
    static constexpr float EDGE = 2;  // the edge shows this far on each side of a stroke

    StrokesView();

    // One stroke; `edge` false draws it bare (a faint ring needs no edge).
    void add(const LaneStroke& stroke, bool edge = true);

    // Every lane of a decision, the chosen one last so that it lies on top.
    static std::shared_ptr<StrokesView> ofLanes(const std::vector<Lane>& lanes);

    // A circle of `segments` straight pieces.
    static LaneStroke circle(engine::Point centre, float radius, int segments, std::uint32_t color,
                             float width);

  private:
    void addSegment(const Segment& s, std::uint32_t color, float width);
};

using StrokesViewPtr = std::shared_ptr<StrokesView>;

}  // namespace training

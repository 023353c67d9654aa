/*
 * Turns strokes, which are lists of straight segments, into one rotated quad per segment. Strokes
 * pile up in the order they are added, later ones on top, and ofLanes() relies on that. circle()
 * only computes a stroke; it appears once passed to add().
 */
#include "training/controls/StrokesView.h"

#include <cmath>
#include <numbers>

#include "engine/display/Quad.h"

namespace training {

StrokesView::StrokesView() {
    setTouchable(false);
}

void StrokesView::add(const LaneStroke& stroke, bool edge) {
    // All edge quads go in before any coloured one, so at a joint the next segment's edge does not
    // cover the colour. Twice EDGE in width leaves EDGE showing on either side.
    if (edge) {
        for (const Segment& s : stroke.segments) addSegment(s, EDGE_COLOR, stroke.width + 2 * EDGE);
    }
    for (const Segment& s : stroke.segments) addSegment(s, stroke.color, stroke.width);
}

void StrokesView::addSegment(const Segment& s, std::uint32_t color, float width) {
    const float length = s.length();
    // Negated comparisons also turn away NaN; a segment of no length has no direction to draw
    // along.
    if (!(length > 0) || !(width > 0)) return;
    // A quad from the segment's start along its direction, centred across it.
    auto quad = std::make_shared<engine::Quad>(length, width, color);
    // The pivot sits on the left end at half the width, so the quad turns about the segment's
    // start point.
    quad->setPivotY(width / 2);
    quad->setPosition(s.a.x, s.a.y);
    quad->setRotation(s.angle());
    quad->setTouchable(false);
    addChild(quad);
}

StrokesViewPtr StrokesView::ofLanes(const std::vector<Lane>& lanes) {
    auto view = std::make_shared<StrokesView>();
    // Two passes put the chosen lanes above the others wherever they cross.
    for (const Lane& lane : lanes) {
        if (!lane.chosen) view->add(LaneDrawing::stroke(lane));
    }
    for (const Lane& lane : lanes) {
        if (lane.chosen) view->add(LaneDrawing::stroke(lane));
    }
    return view;
}

LaneStroke StrokesView::circle(engine::Point centre, float radius, int segments,
                               std::uint32_t color, float width) {
    LaneStroke stroke;
    stroke.color = color;
    stroke.width = width;
    // Too few segments or no radius gives a stroke without segments, for which add() draws
    // nothing.
    if (segments < 3 || !(radius > 0)) return stroke;
    const auto at = [&](int i) {
        const double t = 2 * std::numbers::pi * i / segments;
        return engine::Point{static_cast<float>(centre.x + radius * std::cos(t)),
                             static_cast<float>(centre.y + radius * std::sin(t))};
    };
    stroke.segments.reserve(static_cast<std::size_t>(segments));
    // Four segments of radius 10 around (0, 0) run through (10, 0), (0, 10), (-10, 0) and (0,
    // -10); the last ends at a full turn, closing the ring.
    for (int i = 0; i < segments; ++i) stroke.segments.push_back({at(i), at(i + 1)});
    return stroke;
}

}  // namespace training

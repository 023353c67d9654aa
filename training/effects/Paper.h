#pragma once

#include <cstdint>

namespace training {

// One piece of confetti in the shower's pool: where it is, how it is turned, scaled and faded,
// and which frame of its style's looping paper animation it shows. Confetti moves and draws
// every paper in one pass; a paper is plain data, never a display object of its own.
struct Paper {
    // The frame's point (10, 10) sits on the paper's origin: the paper turns about it.
    static constexpr float ORIGIN = 10;
    // The animation starts at a frame drawn from 0 to FIRST_FRAMES - 1, so the papers of one
    // burst do not flutter in step.
    static constexpr int FIRST_FRAMES = 18;

    float x = 0, y = 0;          // in the shower's space
    float startY = 0, endY = 0;  // the fall
    float rotation = 0;          // radians
    float startRotation = 0, endRotation = 0;
    float alpha = 1;
    float scale = 1;
    int style = 0;
    int frame = 0;         // of the style's frames
    double frameTime = 0;  // on the current frame, s
    double age = 0;        // since the drop, s
};

}  // namespace training

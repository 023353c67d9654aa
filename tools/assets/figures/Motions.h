#pragma once

#include "figures/Skeleton.h"

namespace assets::figures {

// The moves of the figures, frame by frame. Frame counts and the frames the
// game's logic counts on: side steps move the figure on frames 2 to 13, a pass
// is released on frame 7, and a defender's run loops over frames 30 to 57 of
// its sheet.
namespace motion {
constexpr int IDLE_FRAMES = 20;  // 2 s at 10 fps
constexpr int STEP_FRAMES = 14;  // frames 0 and 1 stand, 2 to 13 step
constexpr int STEP_CYCLE = 6;    // feet apart and together again, twice per clip
constexpr int PASS_FRAMES = 14;
constexpr int PASS_CONTACT = 7;
constexpr int GUARD_FRAMES = 30;  // defender standing, frames 0 to 29
constexpr int RUN_FRAMES = 28;    // defender running, frames 30 to 57
constexpr int RUN_CYCLE = 14;     // two strides, twice per loop
// The ball as the game draws it beside the figures (a 40-pixel frame at the same scale).
constexpr double BALL_RADIUS = 19;
}  // namespace motion

// Standing at ease, breathing.
BodyControls idle(int frame);

// Side-on shuffle: the feet part and close again symmetrically about the body,
// by `stride` on each side at their widest. The same frames serve a step either
// way (the game mirrors some directions, which swaps left and right), and a
// foot in contact with the ground moves back through the frame at stride / 3
// per frame, the speed of the figure.
BodyControls sideStep(int frame, double stride);

// A side-foot pass with the right or the left foot at a ball lying at `ball`
// (on the ground, model space): a step in with the other foot, back-swing,
// contact on PASS_CONTACT, follow-through, and back to the spot.
BodyControls pass(int frame, Vec3 ball, bool rightFoot);

// A defender on its toes, knees bent, arms out; frame 0 is also its waiting
// pose.
BodyControls guard(int frame);

// A defender's run on the spot, looping over RUN_FRAMES.
BodyControls run(int frame);

}  // namespace assets::figures

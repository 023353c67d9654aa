/*
 * Turns a frame number into the body controls of one pose: targets for pelvis, feet and hands plus
 * a few angles, which solvePose later makes into joints. Nothing is remembered between frames, so
 * they can be asked for in any order and from several threads. Feet are placed in model space and
 * hands relative to the pelvis, so the body can bob or shift over planted feet while the arms go
 * with it. Idling, guarding and running follow periodic curves, the side step a triangle wave, and
 * the pass a table of keys.
 */
#include "figures/Motions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets::figures {

namespace {

constexpr double TAU = 2 * std::numbers::pi;

// Pelvis height that leaves the knees a little bent over feet `half` apart
// sideways.
double pelvisOver(double half, double bend) {
    // Pythagoras with the leg as the long side: the further a foot stands outside its hip, the
    // lower the pelvis. `side` must stay below the leg length, or the root is taken of a negative
    // number.
    const double legs = body::THIGH + body::SHIN;
    const double side = std::max(0.0, half - body::HIP_HALF);
    return body::ANKLE_HEIGHT + bend * std::sqrt(legs * legs - side * side);
}

Vec3 ground(double x, double y) {
    return {x, y, body::ANKLE_HEIGHT};
}

// Eases in and out with no speed at either end: 0.3 gives 0.216 and 0.7 gives 0.784.
double smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

}  // namespace

BodyControls idle(int frame) {
    // One full turn over the clip: frame 20 would equal frame 0, so the loop closes without a
    // doubled frame. `inhale` goes from 0 to 1 at frame 10 and back.
    const double a = TAU * frame / motion::IDLE_FRAMES;
    const double inhale = 0.5 - 0.5 * std::cos(a);
    BodyControls c;
    c.breath = 2.2 * inhale;
    c.shrug = 1.2 * inhale;
    c.pelvis = {1.2 * std::sin(a), 0, body::STAND_PELVIS - 0.5 * inhale};
    c.left = {ground(-11, 1), 0.12};
    c.right = {ground(11, 1), -0.12};
    c.leftHand = c.pelvis + Vec3{-24 - 1.2 * inhale, 3, -3 + 1.2 * inhale};
    c.rightHand = c.pelvis + Vec3{24 + 1.2 * inhale, 3, -3 + 1.2 * inhale};
    c.headPitch = 0.04 * inhale;
    return c;
}

BodyControls sideStep(int frame, double stride) {
    // 0 = feet together, 1 = feet apart by `stride` on each side.
    double apart = 0;
    double crouch = 1;
    if (frame == 0) {
        crouch = 0.5;
    } else if (frame >= 2) {
        // Over j = 0 to 5 `apart` is 0, 1/3, 2/3, 1, 2/3, 1/3. The straight ramps keep the foot
        // speed constant; a sine would make the feet slide.
        const int j = (frame - 2) % motion::STEP_CYCLE;
        const double u = static_cast<double>(j) / motion::STEP_CYCLE;
        apart = 1 - std::abs(2 * u - 1);
    }
    const double half = 10 + stride * apart;
    BodyControls c;
    const double low = pelvisOver(half, 0.93);
    // Crouch blends from the standing height to the bent-knee one, so frame 0 is halfway down and
    // frame 1 fully down with the feet still together.
    c.pelvis = {0, 0, body::STAND_PELVIS + (low - body::STAND_PELVIS) * crouch};
    c.lean = 0.2 * crouch;
    c.left = {ground(-half, 2), 0.15};
    c.right = {ground(half, 2), -0.15};
    const double reachOut = 24 + 5 * apart;
    c.leftHand = c.pelvis + Vec3{-reachOut, 10 * crouch + 3, 8 * crouch - 4};
    c.rightHand = c.pelvis + Vec3{reachOut, 10 * crouch + 3, 8 * crouch - 4};
    c.headPitch = -0.1 * crouch;
    return c;
}

BodyControls pass(int frame, Vec3 ball, bool rightFoot) {
    // Sideways offsets and turns below carry this sign, so one table serves both feet.
    const double s = rightFoot ? 1 : -1;  // side of the kicking foot
    const Vec3 kickHome = ground(s * 11, 1), plantHome = ground(-s * 11, 1);
    // The standing foot goes beside the ball, a little behind it; the kicking
    // foot meets the back of the ball with its inside, turned out.
    const Vec3 plant =
        ground(ball.x - s * (motion::BALL_RADIUS + 8), std::clamp(ball.y - 8, 8.0, 34.0));
    // With the right foot and a ball at (10, 30), the standing foot goes to x = 10 - 27 = -17, y =
    // 22, and the kicking foot meets the ball at x = 12, y = 7.
    const Vec3 contact = ground(ball.x + s * 2, ball.y - motion::BALL_RADIUS - 4);
    const double turnOut = -s * 1.15;

    // `plantT` is how far the standing foot has gone from home to its place, `weight` how far the
    // hips follow it, `drop` how much they sink, and `arms` how far the hands have opened.
    struct Key {
        double plantT, plantLift;
        Vec3 kick;
        double kickYaw, kickPitch;
        double weight, drop, lean, twist, arms, look;
    };
    const Vec3 landing = ground(plant.x + s * 20, plant.y - 4);
    // The hips only go part of the way towards the standing foot: the figure
    // leans into the pass instead of leaving its spot.
    const double reachY = plant.y * 0.5;
    // The row index is the frame number, so the `contact` row must stay at index 7 to agree with
    // PASS_CONTACT. `plantT` holds 1.0 from frame 3 to 11 to keep the standing foot still while
    // the other swings.
    const Key keys[motion::PASS_FRAMES] = {
        {0.0, 0, kickHome, 0, 0, 0.0, 0, 0.0, 0, 0.0, 0.0},
        {0.3, 7, kickHome, 0, 0, 0.2, 1, 0.08, 0, 0.1, 0.1},
        {0.7, 6, kickHome, 0, 0.1, 0.35, 2, 0.12, 0, 0.25, 0.15},
        {1.0, 0, kickHome + Vec3{0, 0, 2}, 0, 0.5, 0.42, 4, 0.15, -s * 0.08, 0.4, 0.2},
        {1.0, 0, kickHome + Vec3{s * 2, -14, 16}, -s * 0.2, 1.0, 0.5, 5, 0.18, -s * 0.16, 0.6,
         0.22},
        {1.0, 0, Vec3{contact.x + s * 3, reachY - 34, 38}, -s * 0.5, 1.3, 0.55, 6, 0.2, -s * 0.24,
         0.8, 0.25},
        {1.0, 0, Vec3{contact.x + s * 1, reachY - 12, 17}, -s * 0.9, 0.4, 0.55, 6, 0.22, -s * 0.05,
         0.95, 0.25},
        {1.0, 0, contact, turnOut, 0, 0.55, 6, 0.25, s * 0.1, 1.0, 0.25},
        {1.0, 0, contact + Vec3{-s * 3, 20, 12}, turnOut * 0.9, 0, 0.52, 5, 0.22, s * 0.16, 0.95,
         0.2},
        {1.0, 0, contact + Vec3{-s * 5, 30, 26}, turnOut * 0.7, -0.25, 0.5, 4, 0.18, s * 0.18, 0.8,
         0.15},
        {1.0, 0, contact + Vec3{-s * 3, 18, 10}, -s * 0.4, 0, 0.45, 3, 0.14, s * 0.1, 0.55, 0.1},
        {1.0, 0, landing + Vec3{0, 0, 3}, 0, 0, 0.35, 2, 0.1, 0, 0.3, 0.05},
        {0.6, 6, kickHome, 0, 0, 0.25, 1, 0.08, 0, 0.12, 0.05},
        {0.15, 2, kickHome, 0, 0, 0.05, 0, 0.02, 0, 0.0, 0.02},
    };
    // Frames outside the clip hold its first or last pose.
    const Key& k = keys[std::clamp(frame, 0, motion::PASS_FRAMES - 1)];

    BodyControls c;
    const Vec3 plantNow = lerp(plantHome, plant, smooth(k.plantT)) + Vec3{0, 0, k.plantLift};
    // For a right-foot pass with the standing foot at (-17, 22), a weight of 0.55 puts the pelvis
    // at 0.55 * (-12, 22) = (-6.6, 12.1).
    const Vec3 over = lerp(Vec3{0, 0, 0}, Vec3{plant.x + s * 5, plant.y, 0}, k.weight);
    c.pelvis = {over.x, over.y, body::STAND_PELVIS - k.drop};
    c.lean = k.lean;
    c.twist = k.twist;
    // References into `c`, so the assignments below reach the result whichever foot kicks.
    Foot& kickFoot = rightFoot ? c.right : c.left;
    Foot& plantFoot = rightFoot ? c.left : c.right;
    plantFoot = {plantNow, s * 0.12};
    kickFoot = {k.kick, k.kickYaw, k.kickPitch};
    // Arms open for balance: the one opposite the kicking leg forward, the other
    // back.
    const Vec3 rest{24, 3, -3};
    const Vec3 ahead{30, 24, 34}, behind{30, -18, 16};
    const Vec3 leadHand =
        lerp(Vec3{-s * rest.x, rest.y, rest.z}, Vec3{-s * ahead.x, ahead.y, ahead.z}, k.arms);
    const Vec3 trailHand =
        lerp(Vec3{s * rest.x, rest.y, rest.z}, Vec3{s * behind.x, behind.y, behind.z}, k.arms);
    (rightFoot ? c.leftHand : c.rightHand) = c.pelvis + leadHand;
    (rightFoot ? c.rightHand : c.leftHand) = c.pelvis + trailHand;
    c.headPitch = k.look;
    return c;
}

BodyControls guard(int frame) {
    // Three bounces to one sway. The clip length has to stay a multiple of 10 for the bounce to
    // close its loop.
    const double bounce = 0.5 - 0.5 * std::cos(TAU * frame / 10);
    const double sway = std::sin(TAU * frame / motion::GUARD_FRAMES);
    BodyControls c;
    c.pelvis = {2.5 * sway, 1, 72 - 2.5 * bounce};
    c.lean = 0.3;
    c.left = {ground(-15, 8), 0.25};
    c.right = {ground(15, -4), -0.25};
    c.leftHand = c.pelvis + Vec3{-31, 14, 4 + 2 * bounce};
    c.rightHand = c.pelvis + Vec3{31, 10, 4 + 2 * bounce};
    c.headPitch = -0.18;
    return c;
}

BodyControls run(int frame) {
    constexpr double STRIDE = 22;   // foot ahead of and behind the hips
    // Below 0.5, with the feet half a cycle apart, this leaves two short spells per cycle with
    // both feet in the air.
    constexpr double STANCE = 0.4;  // part of a stride with the foot on the ground
    const double phase = static_cast<double>(frame % motion::RUN_CYCLE) / motion::RUN_CYCLE;
    auto foot = [&](double q, double x) {
        // Wraps the phase into 0 to 1, as the right foot is asked for up to half a cycle beyond
        // it.
        q -= std::floor(q);
        // On the ground the foot goes back at constant speed, from 22 ahead to 22 behind. The
        // swing starts there with no lift and ends 22 ahead, so the position has no jump at either
        // change.
        if (q < STANCE) return Foot{ground(x, STRIDE - 2 * STRIDE * q / STANCE), 0, -0.1};
        const double w = (q - STANCE) / (1 - STANCE);
        const double y = -STRIDE + 2 * STRIDE * (0.5 - 0.5 * std::cos(std::numbers::pi * w));
        const double lift = 28 * std::sin(std::numbers::pi * w) * (1 - 0.4 * w);
        return Foot{{x, y, body::ANKLE_HEIGHT + lift}, 0, 0.8 * std::sin(std::numbers::pi * w)};
    };
    BodyControls c;
    c.left = foot(phase, -9);
    c.right = foot(phase + 0.5, 9);
    const double swing = std::cos(TAU * phase);  // 1: left foot ahead
    // Two dips per cycle, lowest at phases 0.2 and 0.7, the middle of each foot's time on the
    // ground.
    c.pelvis = {0, 2, 75 - 2.5 * std::cos(2 * TAU * (phase - 0.2))};
    c.pelvisYaw = -0.12 * swing;
    // Added to the pelvis turn this leaves the chest at 0.14 * swing, against the hips' -0.12, so
    // the shoulders counter the legs. The hands do too: the left one is back when the left foot is
    // ahead.
    c.twist = 0.26 * swing;
    c.lean = 0.32;
    c.leftHand = c.pelvis + Vec3{-21, 8 - 18 * swing, 14 + 7 * std::max(0.0, -swing)};
    c.rightHand = c.pelvis + Vec3{21, 8 + 18 * swing, 14 + 7 * std::max(0.0, swing)};
    c.headPitch = -0.22;
    return c;
}

}  // namespace assets::figures

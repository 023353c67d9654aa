#pragma once

#include "figures/Vec3.h"

namespace assets::figures {

// Body measurements of the figure model, in frame pixels at scale 1.
namespace body {
constexpr double HIP_HALF = 9;  // hip joint from the middle of the pelvis
constexpr double THIGH = 37;
constexpr double SHIN = 36;
constexpr double ANKLE_HEIGHT = 9;   // ankle above the ground when the sole is flat
constexpr double STAND_PELVIS = 80;  // pelvis height standing at ease
constexpr double SPINE = 38;         // pelvis to the middle of the chest
constexpr double SHOULDER_HALF = 17;
constexpr double SHOULDER_RISE = 12;  // shoulders above the middle of the chest
constexpr double UPPER_ARM = 26;
constexpr double FOREARM = 25;
constexpr double NECK = 20;  // middle of the chest to the base of the skull
constexpr double HEAD_RADIUS = 15;
}  // namespace body

// What an animation decides for one frame; the skeleton works out the joints
// from it.
struct Foot {
    Vec3 ankle;
    double yaw = 0;    // toes turned outwards (positive: to the left of forward)
    double pitch = 0;  // toes down (positive) as the heel lifts
};

struct BodyControls {
    Vec3 pelvis{0, 0, body::STAND_PELVIS};
    double pelvisYaw = 0;
    double lean = 0;    // upper body tipped forward, radians
    double twist = 0;   // chest turned against the hips, radians (positive: to the left)
    double breath = 0;  // chest and shoulders lifted by breathing, pixels
    double shrug = 0;   // shoulders raised, pixels
    Foot left{{-body::HIP_HALF - 2, 1, body::ANKLE_HEIGHT}};
    Foot right{{body::HIP_HALF + 2, 1, body::ANKLE_HEIGHT}};
    Vec3 leftHand{-24, 3, 78};
    Vec3 rightHand{24, 3, 78};
    double headYaw = 0;
    double headPitch = 0;  // looking down (positive)
};

struct Limb {
    Vec3 root, joint, end;
};

// The solved figure: every joint in model space.
struct Pose {
    Vec3 pelvis;
    Vec3 hipAxis;            // unit, from the left hip to the right
    Limb leftLeg, rightLeg;  // hip, knee, ankle
    Vec3 leftHeel, leftToe, rightHeel, rightToe;
    Vec3 chest;
    Vec3 chestRight, chestForward, chestUp;  // unit axes of the upper body
    Limb leftArm, rightArm;                  // shoulder, elbow, hand
    Vec3 neckBase;
    Vec3 head;
    Vec3 headForward, headRight, headUp;
};

// Two-bone reach from root towards target: the middle joint bends towards hint.
// A target out of reach is met as closely as the bones allow.
Limb reach(Vec3 root, Vec3 target, double upper, double lower, Vec3 hint);

Pose solvePose(const BodyControls& c);

}  // namespace assets::figures

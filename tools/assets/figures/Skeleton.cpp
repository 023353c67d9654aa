/*
 * Turns body controls into the joint positions and axes a figure is drawn from. solvePose works
 * outwards from the pelvis: hips, legs and feet, then the chest, and from it the arms, neck and
 * head. Legs and arms share reach(), which treats foot and hand positions as targets, so a limb's
 * solved end can differ from what was asked.
 */
#include "figures/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace assets::figures {

Limb reach(Vec3 root, Vec3 target, double upper, double lower, Vec3 hint) {
    const Vec3 span = target - root;
    const double far = length(span);
    const Vec3 along = far > 1e-9 ? span * (1 / far) : Vec3{0, 0, -1};
    // Out of reach, the limb stops just short of straight, still aimed at the target; too near,
    // its end is pushed out. It also keeps the division below away from zero.
    const double d = std::clamp(far, std::abs(upper - lower) + 0.5, upper + lower - 0.01);
    // Law of cosines: lengths 30 and 40 over a distance of 50 give 0.6, so the joint lies 18 along
    // the line and 24 to the side.
    const double cosA =
        std::clamp((upper * upper + d * d - lower * lower) / (2 * upper * d), -1.0, 1.0);
    // Only the part of the hint square to the limb can choose the bend. A hint along the limb
    // leaves nothing, hence the substitute direction.
    Vec3 side = hint - along * dot(hint, along);
    if (length(side) < 1e-6) side = cross(along, Vec3{1, 0, 0});
    side = normalized(side);
    const Vec3 joint = root + along * (upper * cosA) + side * (upper * std::sqrt(1 - cosA * cosA));
    return {root, joint, root + along * d};
}

namespace {

Vec3 footPoint(const Foot& f, Vec3 offset) {
    return f.ankle + yawed(pitched(offset, f.pitch), f.yaw);
}

}  // namespace

Pose solvePose(const BodyControls& c) {
    using namespace body;
    Pose p;
    p.pelvis = c.pelvis;
    p.hipAxis = yawed({1, 0, 0}, c.pelvisYaw);
    const Vec3 leftHip = c.pelvis - p.hipAxis * HIP_HALF;
    const Vec3 rightHip = c.pelvis + p.hipAxis * HIP_HALF;

    // Knees bend over the toes and a little outwards.
    const Vec3 leftKneeHint = yawed({-0.25, 1, 0}, c.left.yaw);
    const Vec3 rightKneeHint = yawed({0.25, 1, 0}, c.right.yaw);
    p.leftLeg = reach(leftHip, c.left.ankle, THIGH, SHIN, leftKneeHint);
    p.rightLeg = reach(rightHip, c.right.ankle, THIGH, SHIN, rightKneeHint);
    // Heel and toe hang from the solved ankle, not the requested one, so the foot stays on the leg
    // when the target is out of reach.
    Foot left = c.left, right = c.right;
    left.ankle = p.leftLeg.end;
    right.ankle = p.rightLeg.end;
    p.leftHeel = footPoint(left, {0, -4, -3.5});
    p.leftToe = footPoint(left, {0, 13, -4});
    p.rightHeel = footPoint(right, {0, -4, -3.5});
    p.rightToe = footPoint(right, {0, 13, -4});

    const double chestYaw = c.pelvisYaw + c.twist;
    p.chestRight = yawed({1, 0, 0}, chestYaw);
    // Lean comes before yaw, so the body tips towards its own front whichever way it is turned.
    p.chestForward = yawed(pitched({0, 1, 0}, c.lean), chestYaw);
    p.chestUp = yawed(pitched({0, 0, 1}, c.lean), chestYaw);
    // Breath lengthens the spine, which lifts shoulders, neck and head with it.
    p.chest = c.pelvis + p.chestUp * (SPINE + c.breath);
    const Vec3 shoulderMid = p.chest + p.chestUp * (SHOULDER_RISE + c.shrug);
    const Vec3 leftShoulder = shoulderMid - p.chestRight * SHOULDER_HALF;
    const Vec3 rightShoulder = shoulderMid + p.chestRight * SHOULDER_HALF;
    // Elbows point back and out.
    const Vec3 back = p.chestForward * -1;
    p.leftArm = reach(leftShoulder, c.leftHand, UPPER_ARM, FOREARM, back - p.chestRight * 0.5);
    p.rightArm = reach(rightShoulder, c.rightHand, UPPER_ARM, FOREARM, back + p.chestRight * 0.5);

    p.neckBase = p.chest + p.chestUp * (NECK - 6 + c.breath * 0.5);
    const double headYaw = chestYaw + c.headYaw;
    // The head tips only half as far as the body leans: players look ahead.
    const double headTip = c.lean * 0.5 + c.headPitch;
    p.headForward = yawed(pitched({0, 1, 0}, headTip), headYaw);
    p.headUp = yawed(pitched({0, 0, 1}, headTip), headYaw);
    p.headRight = yawed({1, 0, 0}, headYaw);
    // The 6 taken off at `neckBase` is added back along the chest, so the neck follows the body
    // and only the head above it tips by its own angle.
    p.head = p.neckBase + p.chestUp * 6 + p.headUp * (HEAD_RADIUS - 1) + p.headForward * 2;
    return p;
}

}  // namespace assets::figures

#pragma once

#include "engine/display/Geometry.h"

namespace training {

// Anything a pass can go to: a figure of the user's side (Player derives from this), or the
// match's phantom receiver `Game::emptyPlayer`, a bare spot on the pitch where nobody stands.
// The ball and the figures read only these three members of a receiver; to learn whether a
// receiver is a figure, use dynamic_cast<Player*>, or compare it with Game::_instance->emptyPlayer
// by identity. The phantom is never a figure.
struct PassTarget {
    virtual ~PassTarget() = default;

    engine::Point position;
    // Where the receiver is heading; a kick aims here (plus the foot offset of currentRotation).
    engine::Point targetPosition;
    // Direction index 1..8 of the receiver's clip; the phantom keeps 1.
    int currentRotation = 1;
};

}  // namespace training

#pragma once

// The match's figures and ball as the feedback reads them: where each stands and aims, and
// what it shows. The match hands them over once they are built; the feedback takes from them
// the lanes and spots of a decision and, each step, what the replay needs. Reading only: the
// figures' state belongs to the match.

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/display/Geometry.h"
#include "training/feedback/Lanes.h"
#include "training/feedback/ReplayBuffer.h"

namespace training {

class Player;
class Ball;
struct PassTarget;

class PitchFigures {
  public:
    struct Pitch {
        std::vector<std::shared_ptr<Player>> outPlayers, inPlayers;
        std::shared_ptr<Ball> ball;
        std::shared_ptr<Player> me;  // the user's figure, one of outPlayers
        engine::Point centre;        // the drill's centre
        double reach = 0;            // how near a defender gets to the ball
        bool blitz = false;
    };

    explicit PitchFigures(Pitch pitch);

    const Pitch& pitch() const { return pitch_; }
    // Objects of a recorded step: the outer figures, the defenders, the ball, in that order.
    std::size_t objects() const;

    // These three lists are kept and filled again on each call of their own (a decision reads
    // them without allocating): read one before asking for it again.
    // Every outer figure but the holder, with the spot a pass to it goes to.
    const std::vector<Lanes::Mate>& matesOf(const PassTarget* holder) const;
    const std::vector<engine::Point>& defenders() const;
    // The user's figure as drawn: where the wrong-position reach is measured from.
    engine::Point userDrawn() const;
    // The spots the user's figure could run to in a decision, its own included: with three
    // figures its corner and the free neighbouring corners; with five, points of the arc it
    // may turn along (its turn limit either way, the circle's radius as a tap can set it) that
    // lie within the wrong-position reach.
    const std::vector<engine::Point>& userSpots() const;

    // What every object shows now, objects() entries.
    void capture(std::span<ReplayObject> out) const;

  private:
    Pitch pitch_;
    mutable std::vector<Lanes::Mate> mates_;
    mutable std::vector<engine::Point> defenders_, spots_;
};

}  // namespace training

/*
 * Reads the match's shared figures and ball for two users: the lane measurements of a decision,
 * and the per-step capture for the replay. The list methods refill mutable members and return
 * references to them, so a result lasts until the same method is called again. capture() writes
 * outer figures, defenders and ball in the order the replay later walks them, and that order must
 * stay the same on both sides.
 */
#include "training/feedback/PitchFigures.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/platform/Log.h"
#include "training/Utils.h"
#include "training/game/Ball.h"
#include "training/game/Game.h"
#include "training/game/MatchRules.h"
#include "training/game/Player.h"

namespace training {

namespace {

// Arc samples of a five-figure spot decision: every 2 degrees, on the circle and at either
// end of the radius a tap can give.
constexpr double kArcStepDegrees = 2;

// A figure without a clip is recorded as frame 0 and not mirrored; its position and visibility
// still count.
ReplayObject pictureOf(const Player& p) {
    ReplayObject o;
    o.x = p.x();
    o.y = p.y();
    o.clip = static_cast<std::int16_t>(p.shownClip());
    o.frame = static_cast<std::int16_t>(p.animation_mc ? p.animation_mc->currentFrame() : 0);
    o.mirrored = p.animation_mc && p.animation_mc->scaleX() < 0;
    o.visible = p.visible();
    return o;
}

}  // namespace

PitchFigures::PitchFigures(Pitch pitch) : pitch_(std::move(pitch)) {}

std::size_t PitchFigures::objects() const {
    return pitch_.outPlayers.size() + pitch_.inPlayers.size() + (pitch_.ball ? 1 : 0);
}

const std::vector<Lanes::Mate>& PitchFigures::matesOf(const PassTarget* holder) const {
    auto& mates = mates_;
    mates.clear();
    for (const auto& o : pitch_.outPlayers) {
        // Compared as PassTarget pointers, the type the holder comes in. A null holder matches
        // nobody, so every outer figure is listed.
        if (static_cast<const PassTarget*>(o.get()) == holder) continue;
        // Uses the spot a team-mate is heading for, not where it stands now.
        mates.push_back({o->id(), o->targetPosition});
    }
    return mates;
}

const std::vector<engine::Point>& PitchFigures::defenders() const {
    auto& out = defenders_;
    out.clear();
    for (const auto& d : pitch_.inPlayers) out.push_back(d->position);
    return out;
}

// Without a user's figure this is the origin.
engine::Point PitchFigures::userDrawn() const {
    return pitch_.me ? engine::Point{pitch_.me->x(), pitch_.me->y()} : engine::Point{};
}

const std::vector<engine::Point>& PitchFigures::userSpots() const {
    auto& spots = spots_;
    spots.clear();
    const Player* me = pitch_.me.get();
    if (me == nullptr) return spots;
    // The current target goes in first and unfiltered, so the list is empty only when there is no
    // user's figure.
    spots.push_back(me->targetPosition);
    if (pitch_.outPlayers.size() != 5) {
        const auto adjacent = MatchRules::adjacentCorners(me->myCorner);
        for (const int corner : {adjacent.previous, adjacent.next}) {
            // A corner is taken when another outer figure has it as its own, even if that figure
            // has not reached it yet.
            bool free = true;
            for (const auto& o : pitch_.outPlayers) {
                if (o.get() != me && o->myCorner == corner) free = false;
            }
            if (free) spots.push_back(MatchRules::cornerCoordinates(pitch_.centre, corner));
        }
        return spots;
    }
    const engine::Point drawn = userDrawn();
    const double turn = me->maxAngle();
    // A turn limit of 30 would give 31 angles from -30 to 30, at three radii each: 93 candidates
    // before the reach test. The small tolerance keeps the last angle when rounding lifts the sum
    // just above the limit.
    for (double s = -turn; s <= turn + 1e-9; s += kArcStepDegrees) {
        const double t = (me->angle() + s) * Utils::degreesToRad;
        for (const double r : {Game::playRadius - Game::playRadiusMaxDeviation, Game::playRadius,
                               Game::playRadius + Game::playRadiusMaxDeviation}) {
            const engine::Point p{static_cast<float>(pitch_.centre.x + r * std::cos(t)),
                                  static_cast<float>(pitch_.centre.y + r * std::sin(t))};
            // Drops points the match would refuse as a tap, so the best clearance is never one the
            // user could not have had.
            if (!MatchRules::isWrongPosition(drawn, p)) spots.push_back(p);
        }
    }
    return spots;
}

void PitchFigures::capture(std::span<ReplayObject> out) const {
    // A wrong size is reported and nothing is written, since a partial step would shift objects
    // onto each other's entries.
    if (out.size() != objects()) {
        ENGINE_MISUSE("PitchFigures::capture: room for " + std::to_string(out.size()) +
                      " objects, " + std::to_string(objects()) + " on the pitch");
        return;
    }
    std::size_t i = 0;
    for (const auto* list : {&pitch_.outPlayers, &pitch_.inPlayers}) {
        for (const auto& p : *list) out[i++] = pictureOf(*p);
    }
    if (const Ball* b = pitch_.ball.get()) {
        // The ball has one set of frames, so clip and mirrored keep their defaults.
        ReplayObject o;
        o.x = b->x();
        o.y = b->y();
        o.frame = static_cast<std::int16_t>(b->animation ? b->animation->currentFrame() : 0);
        o.visible = b->visible();
        out[i] = o;
    }
}

}  // namespace training

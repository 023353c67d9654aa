#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Geometry.h"
#include "training/Screen.h"
#include "training/game/MatchStates.h"

namespace training {

class Player;
class ScreenScope;
using PlayerPtr = std::shared_ptr<Player>;

// What a guided lesson (Tutorial) sees of the match it runs on. The lesson moves the figures
// itself; everything else of the match it reaches through here.
class LessonHost {
  public:
    virtual ~LessonHost() = default;

    // The match's scope, under which the lesson keeps its own.
    virtual ScreenScope& matchScope() = 0;

    // The user's side in list order, the defenders, the user's own figure.
    virtual const std::vector<PlayerPtr>& team() const = 0;
    virtual const std::vector<PlayerPtr>& defenders() const = 0;
    virtual Player& userFigure() const = 0;
    virtual engine::Point drillCentre() const = 0;
    // The top-left corner of a cone, clockwise from the top left.
    virtual engine::Point cone(int index) const = 0;

    // A holder that keeps the ball until the lesson lets it pass.
    virtual void giveBall(const PlayerPtr& holder) = 0;
    virtual void pause(PauseFlag flag) = 0;
    // Play on, for every figure or only the user's (and the one the lesson walks with it).
    virtual void resume(bool onlyUser) = 0;
    virtual void stopBallSpin() = 0;
    virtual void ballReceived() = 0;
    virtual void setCpuCanPass(bool canPass) = 0;
    // While guided the match hands every tap to the lesson first and its clocks wait; not
    // guided any more, it plays on as a plain match.
    virtual void setGuided(bool guided) = 0;
    // The decision clock's widget moves up while the lesson's texts show.
    virtual void liftClock(bool lifted) = 0;
    virtual void announce(int mission) = 0;

    virtual bool leaving() const = 0;
    // Leaves the match, toward where the outcome leads.
    virtual void leave(Outcome toward) = 0;
};

}  // namespace training

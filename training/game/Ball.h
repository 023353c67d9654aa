#pragma once

#include <memory>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/display/Geometry.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "training/Screen.h"
#include "training/game/PassTarget.h"

namespace training {

class Game;
using PassTargetPtr = std::shared_ptr<PassTarget>;

// Where the ball is in a pass: at a holder's feet, sliding to the kick point, in flight, come
// down at the receiver's spot, taken by the receiver.
enum class BallState { Idle, Prepare, Kicked, Arrived, Received };
// The name the driver's dump shows.
const char* nameOf(BallState state);

// The one ball of a match: it lies at the holder's feet, slides to the kick point when a
// pass starts, flies in half a second to the receiver's destination, waits there until the
// receiver stands and then tells the match. The match draws it at position - radius.
class Ball : public engine::Sprite {
  public:
    static constexpr double FLIGHT_SECONDS = 0.5;
    static constexpr float SPIN_FPS = 60;
    static constexpr float SHADOW_OFFSET = -8;
    static constexpr float SHADOW_ALPHA = 0.7f;
    // Each step in "prepare" covers 1/PREPARE_DIVISOR of the way left to the kick point.
    static constexpr float PREPARE_DIVISOR = 6;

    // A deflection is under way; set and cleared by the match, never read by the ball.
    static inline bool reflected = false;
    // Class-wide state back to program start (a new Main).
    static void reset() { reflected = false; }

    // The record holds scale.
    explicit Ball(Record data);
    ~Ball() override;

    void init();
    using engine::DisplayObject::setPosition;
    // Lies at p, spin stopped; the state stays.
    void setPosition(engine::Point p);
    void update();
    void prepareForKick(engine::Point k);
    void kickTo(const PassTargetPtr& receiver);
    // A flight from the drawn position to t.
    void doMove(engine::Point t);
    void stopMe();
    // The one way the ball's state changes; coming down stops the spin.
    void setState(BallState next);
    void pause();
    void unpause();
    void disposeMe();
    // Makes the flight the first pass will fly, so that pass allocates nothing (once owned by
    // a shared_ptr).
    void prepareFlight();

    double scale() const;
    // The current flight, if any (for the match's and tests' inspection).
    const engine::TweenPtr& flight() const { return tween_; }

    Record data;
    engine::MovieClipPtr animation;
    int radius = 16;
    engine::Point position;
    engine::Point startPosition;
    engine::Point targetPosition;
    double progress = 0;
    engine::Point kickPosition;
    PassTargetPtr player;
    BallState state = BallState::Idle;
    bool paused = false;

  private:
    void onMove();
    void arrived();
    void dropFlight();
    engine::TweenPtr makeFlight();  // not on a juggler yet

    engine::ImagePtr shadow_;
    engine::TweenPtr tween_;
    // The flight that arrived or that the match stopped last, kept to fly the next pass; one
    // a new kick cuts short is not kept, so each kick in a flight's course makes its own.
    engine::TweenPtr spentFlight_;
};

}  // namespace training

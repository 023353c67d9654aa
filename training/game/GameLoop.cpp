// The match's frame: both clocks, the figures and the ball, interceptions and steals, the
// Blitz penalties, and the drawing of what moved.
#include <cmath>

#include "training/Achievements.h"
#include "training/RenderEngine.h"
#include "training/Utils.h"
#include "training/game/Ball.h"
#include "training/game/Game.h"
#include "training/game/Player.h"
#include "training/particles/Particles.h"

namespace training {

namespace {
// Where an intercepted Blitz pass is sent before it bounces off.
constexpr engine::Point kInterceptedTowards{222, 222};
}  // namespace

// Runs one frame of the match: clocks first, then figures and ball, then the checks that take the
// ball away, and last sorting and drawing. A pause outside a lesson ends the frame after the
// clocks. A lost ball in Blitz costs time and schedules resetBall a second later, while
// reflectBall sends the ball off to a phantom holder; other matches go to gameOver.
// Ball::reflected, set by the bounce and cleared by the reset, keeps a steal from repeating
// meanwhile.
void Game::update() {
    if (disposed_ || !ball) return;

    if (data.value("mode", std::string()) == "3v1Blitz") hud.showIdleCount(notMovedCnt);
    Particles::update();
    const auto& pointer = setup.pointer;
    if (pointer && pointer->visible() && !pointer->isPlaying()) {
        pointer->stop();
        pointer->setVisible(false);
    }
    // The Blitz clock runs on through a pause for a lost ball, but a lesson's pause holds it.
    if (isBlitz() && !(hasTutorial && paused)) {
        if (updateTime() && state != MatchState::Over) gameOver("TIME OVER", "goodjob");
    }
    if (paused && !hasTutorial) {
        const bool deciding =
            pauseFlag == PauseFlag::SelectPosition || pauseFlag == PauseFlag::SelectPlayer;
        // handleTime stands last so that it is called here only while a decision is open; moved
        // forward, it would run in other pauses too.
        if (!isBlitz() && state != MatchState::Over && deciding && handleTime()) {
            clocks.fadeWidget(0, 0.2);
            feedback.clockRanOut(playerWithBall, clocks.total_time);
            gameOver("YOUR TIME RAN OUT!", "dobetter");
        }
        return;
    }

    for (const auto& p : outPlayers) p->update();
    for (const auto& p : inPlayers) p->update();
    ball->update();

    // getFreePlayer clears selectedPlayer when it picks the receiver itself, and a pass without a
    // choice is not checked here.
    if (ball->state == BallState::Kicked && selectedPlayer && checkBallInterception(1)) {
        ball->stopMe();
        if (isBlitz()) {
            ball->doMove(kInterceptedTowards);
            ++mistakesCnt;
            blitzBallLost();
        } else {
            notMovedCnt = 0;
            gameOver("BALL INTERCEPTED", "dobetter");
        }
        reflectBall();
    }

    if (isBlitz() && playerWithBall && playerWithBall == myPlayer &&
        myPlayer->state == PlayerState::Wait && !Ball::reflected) {
        // Twice the reach applies while the user's figure holds the ball: with a reach of 40 a
        // defender steals from about 80 away.
        if (const auto catcher = checkBallInterception(2)) {
            blitzBallLost();
            // The ball bounces straight away from the defender.
            ball->startPosition = catcher->position;
            ball->targetPosition = engine::Point{ball->x(), ball->y()};
            reflectBall();
        }
    }

    if (!isBlitz()) {
        const auto elapsed = static_cast<long long>(now() - gameStartTime);
        showAchievement(missionEvent({GameEventType::Time, elapsed}));
    }
    sortItems();
    render();
    feedback.stepped();
}

// --- Blitz penalties -------------------------------------------------------------------------

void Game::loseSeconds(engine::Point at, int ms) {
    // Whole seconds only: 3000 gives "-3sec", while 3500 would also show 3 and still pass 3500 to
    // the clock.
    std::string text = "-";
    text += std::to_string(ms / 1000);
    text += "sec";
    hud.emitText(at.x, at.y, text, MatchRules::RED);
    clocks.reduceTime(ms);
}

void Game::resetBallSoon() {
    // A second loss within the second replaces the pending reset rather than adding another.
    scope().clear(resetId);
    resetId = scope().setTimeout([this] { resetBall(); }, 1000);
}

void Game::blitzBallLost() {
    resetBallSoon();
    loseSeconds({ball->position.x - 16, ball->position.y - 16}, 5000);
    notMovedCnt = 0;
    moved = true;
    selectedPlayer = nullptr;
}

// --- Drawing and the ball ----------------------------------------------------------------------

void Game::sortItems() {
    // By logical position: the ball's drawn y is 16 above its own.
    const auto yOf = [this](const engine::DisplayObject& item) -> float {
        if (const auto* p = dynamic_cast<const PassTarget*>(&item)) return p->position.y;
        if (&item == ball.get()) return ball->position.y;
        return item.y();
    };
    scope()
        .layer(RenderEngine::ITEMS)
        .sortChildren([&yOf](const engine::DisplayObject& a, const engine::DisplayObject& b) {
            const float ya = yOf(a), yb = yOf(b);
            return ya > yb ? 1 : (ya < yb ? -1 : 0);
        });
}

PlayerPtr Game::checkBallInterception(double factor) {
    const double reach = MatchRules::reach(objectScale) * factor;
    // The first defender in list order within reach is taken, not the nearest. He is also sent to
    // the ball and stepped once more, so this is more than a query.
    for (const auto& d : inPlayers) {
        if (MatchRules::withinReach(d->position, ball->position, reach)) {
            d->targetPosition = ball->position;
            d->update();
            return d;
        }
    }
    return nullptr;
}

void Game::reflectBall() {
    // The bounce keeps the direction from start to target: at angle 0 from (300, 200) a distance
    // of 180 ends at (480, 200).
    const double angle = std::atan2(ball->targetPosition.y - ball->startPosition.y,
                                    ball->targetPosition.x - ball->startPosition.x);
    const double distance = 160 + Utils::randRange(0, 55);
    const engine::Point from{ball->x(), ball->y()};
    ball->doMove(engine::Point{static_cast<float>(from.x + distance * std::cos(angle)),
                               static_cast<float>(from.y + distance * std::sin(angle))});
    // A steal before the user ever chose a receiver has no phantom yet: one where the ball is.
    if (!emptyPlayer) makePhantom(ball->position);
    // A phantom holder makes ballReceived treat the end of this roll as a lost ball.
    playerWithBall = emptyPlayer;
    Ball::reflected = true;
}

void Game::resetBall(bool unpause) {
    scope().clear(resetId);
    // Nor while the match is being left: it would start play again under the leave delay.
    if (state == MatchState::Over || disposed_ || leaving_) return;
    for (const auto& d : inPlayers) d->setStartPosition();
    setBallInPlayer(myPlayer);
    notMovedCnt = 0;
    selectedPlayer = nullptr;
    ball->stopMe();
    Ball::reflected = false;
    if (unpause) unpauseGame();
    stopBallSpin();
    // Has to follow the unpause, because thresholdResumed asks for a receiver and may pause the
    // match again.
    if (threshold) thresholdResumed();
}

void Game::addAnger(double amount) {
    // Fractions are cut off, and a negative amount calms: a move order passes -50, movePlayers 25.
    for (const auto& d : inPlayers) d->addAnger(static_cast<int>(amount));
}

void Game::render() {
    // Nothing is placed during a pause, which is why askForReceiver renders before it pauses.
    if (paused) return;
    for (const auto& p : outPlayers) {
        p->setPosition(p->position.x, p->position.y);
        if (p->indicator) {
            p->indicator->setPosition(p->position.x - p->indicator->width() / 2,
                                      p->position.y - 130);
        }
        if (p->circle) {
            p->circle->setPosition(p->position.x - p->circle->width() / 2,
                                   p->position.y - p->circle->height() / 2);
        }
    }
    for (const auto& p : inPlayers) p->setPosition(p->position.x, p->position.y);
    const auto r = static_cast<float>(ball->radius);
    // The logical position is the centre, the drawn one the top left corner: radius 16 at (200,
    // 300) draws at (184, 284).
    ball->setPosition(ball->position.x - r, ball->position.y - r);
}

}  // namespace training

// The match's frame loop, its two clocks, interceptions and steals, and the end of a match.
#include <cmath>

#include "engine/platform/Log.h"
#include "training/Achievements.h"
#include "training/FXSounds.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/SaveLoadGame.h"
#include "training/Utils.h"
#include "training/controls/FootballTimer.h"
#include "training/controls/GameOverScreen.h"
#include "training/game/Ball.h"
#include "training/game/Game.h"
#include "training/game/Player.h"
#include "training/particles/Particles.h"
#include "training/progress/MatchRecorder.h"

namespace training {

namespace {
// Where an intercepted Blitz pass is sent before it bounces off.
constexpr engine::Point kInterceptedTowards{222, 222};
}  // namespace

void Game::update() {
    if (disposed_ || !ball) return;

    if (data.value("mode", std::string()) == "3v1Blitz" && Main::_instance->notMovedTb) {
        Main::_instance->notMovedTb->setText(std::to_string(notMovedCnt));
    }
    Particles::update();
    if (pointer && pointer->visible() && !pointer->isPlaying()) {
        pointer->stop();
        pointer->setVisible(false);
    }
    if (isBlitz() && !(hasTutorial && paused)) {
        if (updateTime() && state != "over") gameOver("TIME OVER", "goodjob");
    }
    if (paused && !hasTutorial) {
        const bool deciding = pauseFlag == "selectPosition" || pauseFlag == "selectPlayer";
        if (!isBlitz() && state != "over" && deciding && handleTime()) {
            fadeTimerWidget(0, 0.2);
            gameOver("YOUR TIME RAN OUT!", "dobetter");
        }
        return;
    }

    for (const auto& p : outPlayers) p->update();
    for (const auto& p : inPlayers) p->update();
    ball->update();

    if (ball->state == "kicked" && selectedPlayer) {
        if (checkBallInterception(1)) {
            ball->stopMe();
            notMovedCnt = 0;
            if (isBlitz()) {
                scope().clear(resetId);
                resetId = scope().setTimeout([this] { resetBall(); }, 1000);
                ball->doMove(kInterceptedTowards);
                ++mistakesCnt;
                moved = true;
                selectedPlayer = nullptr;
                emitText(ball->position.x - 16, ball->position.y - 16, "-5sec", MatchRules::RED);
                if (tfm_timer) tfm_timer->reduceTime(5000);
            } else {
                gameOver("BALL INTERCEPTED", "dobetter");
            }
            reflectBall();
        }
    }

    if (isBlitz() && playerWithBall && playerWithBall == myPlayer && myPlayer->state == "wait" &&
        !Ball::reflected) {
        if (const auto catcher = checkBallInterception(2)) {
            scope().clear(resetId);
            resetId = scope().setTimeout([this] { resetBall(); }, 1000);
            emitText(ball->position.x - 16, ball->position.y - 16, "-5sec", MatchRules::RED);
            if (tfm_timer) tfm_timer->reduceTime(5000);
            notMovedCnt = 0;
            moved = true;
            selectedPlayer = nullptr;
            // The ball bounces straight away from the defender.
            ball->startPosition = catcher->position;
            ball->targetPosition = engine::Point{ball->x(), ball->y()};
            reflectBall();
        }
    }

    if (!isBlitz()) {
        const auto elapsed = static_cast<long long>(now() - gameStartTime);
        showAchievement(Achievements::gameEvent({"time", elapsed}));
    }
    sortItems();
    render();
}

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
    const double angle = std::atan2(ball->targetPosition.y - ball->startPosition.y,
                                    ball->targetPosition.x - ball->startPosition.x);
    const double distance = 160 + Utils::randRange(0, 55);
    const engine::Point from{ball->x(), ball->y()};
    ball->doMove(engine::Point{static_cast<float>(from.x + distance * std::cos(angle)),
                               static_cast<float>(from.y + distance * std::sin(angle))});
    // A steal before the user ever chose a receiver has no phantom yet: one where the ball is.
    if (!emptyPlayer) makePhantom(ball->position);
    playerWithBall = emptyPlayer;
    Ball::reflected = true;
}

void Game::resetBall(bool unpause) {
    scope().clear(resetId);
    // Nor while the match is being left: it would start play again under the leave delay.
    if (state == "over" || disposed_ || leaving_) return;
    for (const auto& d : inPlayers) d->setStartPosition();
    setBallInPlayer(myPlayer);
    notMovedCnt = 0;
    selectedPlayer = nullptr;
    ball->stopMe();
    Ball::reflected = false;
    if (unpause) unpauseGame();
    stopBallSpin();
}

void Game::addAnger(double amount) {
    for (const auto& d : inPlayers) d->addAnger(static_cast<int>(amount));
}

void Game::render() {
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
    ball->setPosition(ball->position.x - r, ball->position.y - r);
}

// --- Blitz clock ---------------------------------------------------------------------------

void Game::addTimer() {
    // Across the top of the visible canvas.
    const auto& v = Main::_instance->viewport();
    timerTb = std::make_shared<engine::TextField>(static_cast<float>(v.visibleWidth), 50, "60:00",
                                                  "Verdana Bold", 32, 0xFFFFFF);
    timerTb->setHAlign(engine::HAlign::Center);
    timerTb->setVAlign(engine::VAlign::Center);
    timerTb->setPosition(static_cast<float>(v.visibleX), static_cast<float>(v.visibleY) + 20);
    timerTb->setTouchable(false);
    scope().add(timerTb, RenderEngine::UI);
    tfm_timer.emplace();
    tfm_timer->startCountDown(blitzTime);
}

bool Game::updateTime() {
    if (!tfm_timer) return false;
    const int ms = tfm_timer->tick();
    if (timerTb) timerTb->setText(MatchRules::blitzClockText(ms));
    return ms == 0;
}

// --- Decision clock ------------------------------------------------------------------------

void Game::startCountDown(double seconds) {
    fadeTimerWidget(1, 0.6);
    if (timer) timer->reset(seconds);
    total_time = static_cast<int>(std::lround(seconds * 1000));
    start_time = static_cast<int>(now());
    time_left = total_time;
    decisionRunning = true;
}

bool Game::handleTime() {
    time_left = total_time - (static_cast<int>(now()) - start_time);
    if (time_left < 0) time_left = 0;
    if (timer) timer->setValue(total_time > 0 ? static_cast<double>(time_left) / total_time : 0);
    return time_left == 0;
}

// --- End of the match ----------------------------------------------------------------------

void Game::gameOver(const std::string& reason, const std::string& emotion) {
    state = "over";
    pauseGame("gameOver");
    decisionRunning = false;
    FXSounds::doPlay("whistleSnd", 0, 0, 0.5);

    std::string shown = emotion;
    const std::string mode = data.value("mode", std::string("3v1"));
    if (SaveLoadGame::value(mode) < score) {
        SaveLoadGame::writeParameter(mode, score);
        SaveLoadGame::updateTotalScore();
        shown = "congratulations";
    }
    if (gameOverScreen) {
        // Two ends in one frame: the later one replaces the first overlay.
        RenderEngine::removeItem(gameOverScreen);
        gameOverScreen.reset();
    }
    gameOverScreen = std::make_shared<GameOverScreen>(GameOverRecord{reason, score, shown},
                                                      GameOverScreen::currentMatch(), &scope());
    scope().add(gameOverScreen, RenderEngine::UI);
    hideBackButton();
    // Into the history; a new best shows as the overlay's other emotion.
    if (!isTutorial && !hasTutorial)
        MatchRecorder::matchEnded({mode, score, passCnt, reason, shown != emotion},
                                  decisionLog_.summary(), numGames);
    if (isBlitz() && mistakesCnt == 0) showAchievement(Achievements::gameEvent({"noMistakes"}));
    // A lesson ended like a match: "PLAY AGAIN" then plays a plain one.
    if (hasTutorial) endTutorial();
    isTutorial = false;
}

}  // namespace training

// Taps on the pitch: position and receiver choices, move orders, points and the banner.
#include <cmath>

#include "engine/anim/Juggler.h"
#include "engine/events/TouchEvent.h"
#include "engine/platform/Log.h"
#include "training/Achievements.h"
#include "training/FXSounds.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/Utils.h"
#include "training/controls/AchievementItem.h"
#include "training/game/Ball.h"
#include "training/game/Game.h"
#include "training/game/Player.h"
#include "training/particles/Particles.h"

namespace training {

using engine::Tween;

void Game::onTouchEvent(engine::TouchEvent& event) {
    if (!background) return;
    const engine::Touch* touch = event.getTouch(*background);
    if (touch == nullptr) return;
    switch (touch->phase) {
        case engine::TouchPhase::Began:
            isDown = true;
            // Canvas units, whatever the device's pixels.
            touchDown(touch->getLocation(*RenderEngine::layers[0]));
            break;
        case engine::TouchPhase::Ended:
            if (isDown) isDown = false;
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Hover:
            break;
    }
}

void Game::touchDown(engine::Point p) {
    if (disposed_ || !ball) return;
    showPointer(p);
    if (hasTutorial && !tutorialClick(p)) return;
    if (state == "over") return;
    if (paused) {
        if (pauseFlag == "selectPlayer") {
            receiverChoice(p);
        } else if (pauseFlag == "selectPosition") {
            positionChoice(p);
        }
        return;
    }
    if (playerWithBall != myPlayer) {
        moveOrder(p);
    } else if (isBlitz() && !isTutorial) {
        quickReceiverChoice(p);
    }
}

void Game::showPointer(engine::Point p) {
    if (!pointer) return;
    pointer->setPosition(p.x - 75, p.y - 69);
    pointer->setFps(30);
    pointer->setCurrentFrame(0);
    pointer->play();
    pointer->setVisible(true);
}

void Game::receiverChoice(engine::Point p) {
    const PassTargetPtr chosen = getNearestPlayerToPosition(p, myPlayer.get());
    selectedPlayer = chosen;
    Player* mate = asPlayer(chosen);
    if (numOutPlayers == 5 && mate != nullptr) mate->tryPlayerMove(p);

    double best = 0;
    for (const auto& o : outPlayers) {
        if (o == myPlayer) continue;
        o->minDistToInPlayer = getNearestDistance(o->targetPosition);
        best = std::max(best, o->minDistToInPlayer);
    }
    const double c = getNearestDistance(chosen->targetPosition);
    const bool mostOpen = mate != nullptr && mate->minDistToInPlayer == best;
    const bool split = inPlayers.size() == 2 &&
                       MatchRules::betweenDefenders(ball->position, chosen->targetPosition,
                                                    inPlayers[0]->position, inPlayers[1]->position);
    const auto awards = MatchRules::receiverChoiceAwards(mate != nullptr, c, best, mostOpen, split,
                                                         passCnt, MatchRules::reach(objectScale));
    int bonus = 0;
    for (const auto& a : awards) {
        bonus += a.points;
        addScore(a.points);
        emitText(p.x, p.y + a.dy, a.text, a.color);
        if (a.applause) FXSounds::doPlay("ApplauseSnd", 0, 0, 0.8);
    }
    feedback.receiverChosen(DecisionKind::pass, chosen->targetPosition,
                            mate ? mate->id() : MatchFeedback::NOBODY, bonus, now());
    unpauseGame();
    stopBallSpin();
}

void Game::positionChoice(engine::Point p) {
    const engine::Point before = myPlayer->targetPosition;
    if (checkForWrongPosition(p)) return;
    if (numOutPlayers == 5) {
        myPlayer->tryPlayerMove(p, !isTutorial);
    } else {
        movePlayerToCorner(getCorner(p), *myPlayer);
        moved = true;
    }
    const engine::Point after = myPlayer->targetPosition;
    const auto verdict =
        MatchRules::positionVerdict(getNearestDistance(before), getNearestDistance(after), passCnt,
                                    [] { return Utils::random(); });
    if (verdict.designate) selectedPlayer = myPlayer;
    if (verdict.accepted) {
        addScore(verdict.points);
        emitText(p.x, p.y, "+" + std::to_string(verdict.points), MatchRules::GOLD);
    }
    feedback.spotChosen(DecisionKind::position, playerWithBall, before,
                        verdict.accepted ? verdict.points : 0, now());
    unpauseGame();
}

void Game::moveOrder(engine::Point p) {
    if (now() - lastSelectedMove < 1000) return;
    lastSelectedMove = now();
    const engine::Point before = myPlayer->targetPosition;
    if (hasTutorial && tutorialProgress == 3) {
        lessonMove(p);
    } else if (numOutPlayers == 5) {
        if (checkForWrongPosition(p)) return;
        myPlayer->tryPlayerMove(p);
    } else {
        movePlayerToCorner(getCorner(p), *myPlayer);
        moved = true;
    }
    // The lesson's scripted move stands in for the whole order, the calming of the defenders
    // included; only the points remain.
    if (!(hasTutorial && tutorialProgress == 3)) addAnger(-50);
    const int points = MatchRules::award(50, passCnt);
    addScore(points);
    emitText(p.x, p.y, "+" + std::to_string(points), MatchRules::GOLD);
    feedback.spotChosen(DecisionKind::move, playerWithBall, before, points, now());
}

void Game::quickReceiverChoice(engine::Point p) {
    const PassTargetPtr chosen = getNearestPlayerToPosition(p, myPlayer.get());
    Player* mate = asPlayer(chosen);
    if (mate == nullptr) {
        selectedPlayer = nullptr;
        return;
    }
    selectedPlayer = chosen;
    if (numOutPlayers == 5) mate->tryPlayerMove(p);
    const int points = MatchRules::award(100, passCnt);
    addScore(points);
    emitText(p.x, p.y - 40, "+" + std::to_string(points), MatchRules::GOLD);
    feedback.receiverChosen(DecisionKind::blitzPass, chosen->targetPosition, mate->id(), points,
                            now());
}

bool Game::checkForWrongPosition(engine::Point p) {
    const engine::Point drawn{myPlayer->x(), myPlayer->y()};
    if (!MatchRules::isWrongPosition(drawn, p)) return false;
    feedback.spotRefused(playerWithBall, p, now());
    if (isBlitz()) {
        emitText(p.x, p.y, "-3sec", MatchRules::RED);
        if (tfm_timer) tfm_timer->reduceTime(3000);
    } else {
        gameOverCircle->setPosition(drawn.x - gameOverCircle->width() / 2,
                                    drawn.y - gameOverCircle->height() / 2);
        gameOverCircle->setVisible(true);
        // A position choice ends the decision without an unpause: the clock must not stay
        // frozen behind the game-over header.
        fadeTimerWidget(0, 0.2);
        gameOver("WRONG POSITION", "dobetter");
    }
    return true;
}

void Game::emitText(float x, float y, const std::string& text, unsigned color) {
    // On the match's own root while it runs, so the overlay and banner cover older texts.
    scope().add(Particles::emit(ParticleRecord{x, y, text, color}), RenderEngine::UI);
}

void Game::handBackTexts() {
    if (!scope().hasRoot(RenderEngine::UI)) return;
    const auto& root = scope().layer(RenderEngine::UI);
    for (const auto& text : Particles::particle) {
        if (text->parent() == &root) RenderEngine::addItem(text, RenderEngine::UI);
    }
}

// --- Points and the mission banner ---------------------------------------------------------

void Game::addScore(int points) {
    score += points;
    if (score >= 10000) showAchievement(Achievements::gameEvent({"pro"}));
    if (Main::_instance->score_tb) Main::_instance->score_tb->setText(std::to_string(score));
}

void Game::showAchievement(int index) {
    if (index == -1 || achievementItem || disposed_) return;
    if (index < 0 || index >= static_cast<int>(Achievements::list.size())) {
        engine::Log::trace("match: no mission " + std::to_string(index) + " to announce");
        return;
    }
    // From the canvas's bottom line, moved by half the extra height the device shows.
    const auto bottom = static_cast<float>(Main::_instance->design().height);
    const auto addY = static_cast<float>(Main::_instance->additionalY());
    achievementItem = std::make_shared<AchievementItem>(Achievements::list[index]);
    achievementItem->setAlpha(0);
    achievementItem->setPosition(64, bottom + 100 + addY / 2);
    achievementItem->setTouchable(false);
    scope().add(achievementItem, RenderEngine::UI);

    std::weak_ptr<AchievementItem> banner = achievementItem;
    tween(achievementItem, 0.6, &engine::Transitions::quintOut)
        ->animate(Tween::Prop::Y, bottom - 110 + addY / 2)
        .animate(Tween::Prop::Alpha, 1)
        .onComplete([this, banner, bottom] {
            scope().delayCall(
                [this, banner, bottom] {
                    auto item = banner.lock();
                    if (!item) return;
                    tween(item, 0.6, &engine::Transitions::quintIn)
                        ->animate(Tween::Prop::Y, bottom + 100)
                        .animate(Tween::Prop::Alpha, 0)
                        .onComplete([this] { removeBanner(); });
                },
                3);
        });

    FXSounds::doPlay("winSnd");
    addScore(200);
    emitText(300, bottom - 90 + addY / 2, "+200", MatchRules::GOLD);
}

void Game::removeBanner() {
    if (!achievementItem) return;
    scope().juggler().removeTweens(achievementItem.get());
    RenderEngine::removeItem(achievementItem);
    achievementItem.reset();
}

}  // namespace training

// Taps on the pitch: position and receiver choices, move orders, and the points they earn.
#include <cmath>

#include "engine/events/TouchEvent.h"
#include "training/Achievements.h"
#include "training/FXSounds.h"
#include "training/RenderEngine.h"
#include "training/Utils.h"
#include "training/game/Ball.h"
#include "training/game/Game.h"
#include "training/game/Player.h"
#include "training/game/Tutorial.h"

namespace training {

using engine::Tween;

// Turns a touch on the pitch into a decision of the match. A finger going down is converted to
// canvas coordinates and passed to touchDown, which sorts it by lesson, match state, pause reason
// and ball holder into a receiver choice, a position choice, a move order or a quick Blitz choice.
// These handlers set selectedPlayer, which getFreePlayer later obeys, or move figures, then add
// points and report to feedback. The two paused choices resume play themselves, except that a
// refused position returns first.
void Game::onTouchEvent(engine::TouchEvent& event) {
    const auto& pitch = setup.background;
    if (!pitch) return;
    const engine::Touch* touch = event.getTouch(*pitch);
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
    // The lesson sees the tap before the state and pause checks, and false from it means the tap
    // goes no further.
    if (hasTutorial && !tutorialClick(p)) return;
    if (state == MatchState::Over) return;
    if (paused) {
        if (pauseFlag == PauseFlag::SelectPlayer) {
            receiverChoice(p);
        } else if (pauseFlag == PauseFlag::SelectPosition) {
            positionChoice(p);
        }
        // Pauses for other reasons, such as a lost ball or a lesson, swallow the tap here.
        return;
    }
    if (playerWithBall != myPlayer) {
        moveOrder(p);
    } else if (isBlitz() && !isTutorial) {
        quickReceiverChoice(p);
    }
}

void Game::showPointer(engine::Point p) {
    const auto& pointer = setup.pointer;
    if (!pointer) return;
    pointer->setPosition(p.x - 75, p.y - 69);
    pointer->setFps(30);
    // Rewinding lets a new tap restart an animation still running; update() hides the pointer once
    // it has stopped playing.
    pointer->setCurrentFrame(0);
    pointer->play();
    pointer->setVisible(true);
}

void Game::receiverChoice(engine::Point p) {
    const PassTargetPtr chosen = getNearestPlayerToPosition(p, myPlayer.get());
    selectedPlayer = chosen;
    Player* mate = asPlayer(chosen);
    // Done before the distances are measured, so a changed target counts in the awards.
    if (numOutPlayers == 5 && mate != nullptr) mate->tryPlayerMove(p);

    double best = 0;
    for (const auto& o : outPlayers) {
        if (o == myPlayer) continue;
        o->minDistToInPlayer = getNearestDistance(o->targetPosition);
        best = std::max(best, o->minDistToInPlayer);
    }
    const double c = getNearestDistance(chosen->targetPosition);
    // Exact comparison works because best is a copy of one of these stored values: with clearances
    // 80, 120 and 95 best is 120, and two mates at 120 would both count as most open.
    const bool mostOpen = mate != nullptr && mate->minDistToInPlayer == best;
    // The size test comes first so that inPlayers[1] is not read with a single defender.
    const bool split = inPlayers.size() == 2 &&
                       MatchRules::betweenDefenders(ball->position, chosen->targetPosition,
                                                    inPlayers[0]->position, inPlayers[1]->position);
    auto& awards = awards_;
    MatchRules::receiverChoiceAwards(awards, mate != nullptr, c, best, mostOpen, split, passCnt,
                                     MatchRules::reach(objectScale));
    int bonus = 0;
    for (const auto& a : awards) {
        bonus += a.points;
        addScore(a.points);
        hud.emitText(p.x, p.y + a.dy, a.text, a.color);
        if (a.applause) FXSounds::doPlay("ApplauseSnd", 0, 0, 0.8);
    }
    feedback.receiverChosen(DecisionKind::pass, chosen->targetPosition,
                            mate ? mate->id() : MatchFeedback::NOBODY, bonus, now());
    unpauseGame();
    stopBallSpin();
}

void Game::positionChoice(engine::Point p) {
    // Taken before any move, since the verdict compares the clearance of the old spot with that of
    // the new.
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
    // With the user's figure selected, getFreePlayer sends the next holder's pass to it.
    if (verdict.designate) selectedPlayer = myPlayer;
    if (verdict.accepted) {
        addScore(verdict.points);
        hud.emitPoints(p.x, p.y, verdict.points, MatchRules::GOLD);
    }
    feedback.spotChosen(DecisionKind::position, playerWithBall, before,
                        verdict.accepted ? verdict.points : 0, now());
    unpauseGame();
}

void Game::moveOrder(engine::Point p) {
    if (now() - lastSelectedMove < 1000) return;
    // Stamped before the spot is checked, so a refused tap also uses up the second: after a tap at
    // 5000 the next one counts from 6000.
    lastSelectedMove = now();
    const engine::Point before = myPlayer->targetPosition;
    if (hasTutorial && tutorialProgress() == LessonStep::FindPosition) {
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
    if (!(hasTutorial && tutorialProgress() == LessonStep::FindPosition)) addAnger(-50);
    const int points = MatchRules::award(50, passCnt);
    addScore(points);
    hud.emitPoints(p.x, p.y, points, MatchRules::GOLD);
    feedback.spotChosen(DecisionKind::move, playerWithBall, before, points, now());
}

void Game::quickReceiverChoice(engine::Point p) {
    const PassTargetPtr chosen = getNearestPlayerToPosition(p, myPlayer.get());
    Player* mate = asPlayer(chosen);
    if (mate == nullptr) {
        // The nearest target is not a figure, so an earlier choice is dropped and getFreePlayer
        // picks by clearance again.
        selectedPlayer = nullptr;
        return;
    }
    selectedPlayer = chosen;
    if (numOutPlayers == 5) mate->tryPlayerMove(p);
    const int points = MatchRules::award(100, passCnt);
    addScore(points);
    hud.emitPoints(p.x, p.y - 40, points, MatchRules::GOLD);
    feedback.receiverChosen(DecisionKind::blitzPass, chosen->targetPosition, mate->id(), points,
                            now());
}

bool Game::checkForWrongPosition(engine::Point p) {
    const engine::Point drawn{myPlayer->x(), myPlayer->y()};
    if (!MatchRules::isWrongPosition(drawn, p)) return false;
    feedback.spotRefused(playerWithBall, p, now());
    if (isBlitz()) {
        // Blitz play goes on after the refusal, three seconds poorer; other matches end.
        loseSeconds(p, 3000);
    } else {
        const auto& ring = setup.gameOverCircle;
        // Half the size is taken off to centre the ring on the figure: 60 wide around x 400 starts
        // at 370.
        ring->setPosition(drawn.x - ring->width() / 2, drawn.y - ring->height() / 2);
        ring->setVisible(true);
        // A position choice ends the decision without an unpause: the clock must not stay
        // frozen behind the game-over header.
        clocks.fadeWidget(0, 0.2);
        gameOver("WRONG POSITION", "dobetter");
    }
    return true;
}

// --- Points and the mission banner ---------------------------------------------------------

void Game::addScore(int points) {
    score += points;
    // showAchievement adds 200 points through addScore, so this test runs again inside it; the
    // chain stops when missionEvent gives -1 or the banner is refused.
    if (score >= 10000) showAchievement(missionEvent({GameEventType::Pro}));
    // A test shows its own progress where the score stands.
    if (!threshold) hud.showScore(score);
}

void Game::showAchievement(int index) {
    // The order matters: showBanner is asked last, and its refusal also withholds the sound and
    // the points.
    if (index == -1 || disposed_ || !hud.showBanner(index)) return;
    FXSounds::doPlay("winSnd");
    addScore(200);
    const engine::Point spot = hud.bannerPointsSpot();
    hud.emitPoints(spot.x, spot.y, 200, MatchRules::GOLD);
}

}  // namespace training

// Who a holder passes to, the kick, the arrival, and how the side re-forms around the ball.
#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "training/Achievements.h"
#include "training/Assets.h"
#include "training/FXSounds.h"
#include "training/Utils.h"
#include "training/game/Ball.h"
#include "training/game/Game.h"
#include "training/game/Player.h"

namespace training {

namespace {

// Distance from a defender to the segment a-b; the helper may nudge b, so it gets a copy.
double lineDistance(engine::Point a, engine::Point b, engine::Point defender) {
    return Utils::pointToLineDistance(a, b, defender);
}

}  // namespace

// Takes the ball from one holder to the next. getFreePlayer follows the user's choice or else
// finds the neighbour whose lane is clearest of the first defender; passBall names the receiver as
// holder at the kick and has movePlayers re-form the side. On arrival, ballReceived either settles
// a loss or counts the pass, asks for missions and may pause for the user's decision.
// selectedPlayer, playerWithBall and the moved flag link these steps with the tap handlers.
PassTargetPtr Game::getFreePlayer(Player& holder, bool release) {
    // The choice stays set and returns early, so the idle count and moved are left untouched.
    if (selectedPlayer && selectedPlayer.get() != static_cast<PassTarget*>(&holder)) {
        return selectedPlayer;
    }
    auto& candidates = passCandidates_;
    candidates.clear();
    const auto adjacent = getAdjacentCorners(holder.myCorner);
    for (const auto& o : outPlayers) {
        if (o.get() == &holder) continue;
        if (o->myCorner != adjacent.previous && o->myCorner != adjacent.next) continue;
        const double dist =
            lineDistance(holder.targetPosition, o->targetPosition, inPlayers[0]->position);
        // Widest clearance first, equals in the side's order (a stable sort of a few, in place:
        // std::stable_sort would take a buffer for them).
        const auto at = std::find_if(candidates.begin(), candidates.end(),
                                     [dist](const PassCandidate& c) { return c.dist < dist; });
        // With 90 and 60 listed, 75 goes between them and another 60 behind the first.
        candidates.insert(at, {o, dist});
    }
    selectedPlayer = nullptr;

    notMovedCnt = MatchRules::nextIdleCount(moved, release, notMovedCnt);
    // The flag covers one stretch between passes, so it is cleared once counted.
    moved = false;

    if (candidates.empty()) {
        // Cannot happen with the formations of the drill; a lost ball is the safe answer.
        engine::Log::warning("match: figure " + std::to_string(holder.id()) + " has no team-mate");
        return makePhantom(holder.targetPosition);
    }
    const PlayerPtr best = std::move(candidates.front().player);
    // Emptying the reused buffer lets go of the figures it still shares; best was moved out first
    // and stays valid.
    candidates.clear();
    if (MatchRules::idlePassToUser(notMovedCnt)) {
        makePhantom(MatchRules::idlePhantomSpot(best->position, best->myCorner));
        // The user's own figure never passes to itself.
        if (&holder != myPlayer.get()) return myPlayer;
    }
    return best;
}

void Game::passBall(const PassTargetPtr& receiver) {
    if (disposed_ || !receiver) return;
    if (!isTutorial) {
        for (const auto& o : outPlayers) o->hideCircle();
    }
    playKickSound();
    // The ball knows a lost pass by the current phantom.
    if (asPlayer(receiver) == nullptr) emptyPlayer = receiver;
    // Set at the kick, not the arrival: movePlayers below and ballReceived later both read the
    // receiver from here.
    playerWithBall = receiver;
    ball->kickTo(receiver);
    if (!isPhantom(receiver)) movePlayers();
}

void Game::playKickSound() {
    FXSounds::doPlay(MatchRules::kickSound(Utils::random()));
}

void Game::ballReceived() {
    if (disposed_ || !ball) return;
    Player* receiver = asPlayer(playerWithBall);
    if (receiver == nullptr) {
        ball->stopMe();
        if (isBlitz()) {
            resetBallSoon();
            // Play stands still until the scheduled resetBall gives the ball back and unpauses.
            pauseGame(PauseFlag::GameOver);
        } else {
            ++mistakesCnt;
            gameOver("BALL LOST", "dobetter", GameEventType::BallLost);
        }
        return;
    }

    receiver->minWait = MatchRules::receiverMinWait(notMovedCnt);
    receiver->gotBall();
    feedback.ballArrived(now());
    if (threshold && thresholdPassArrived()) return;

    const auto& me = *myPlayer;
    // Cutting off the fractions tolerates less than one unit: 120.4 and 120.9 match, 119.9 and
    // 120.1 do not.
    const bool standsOnSpot = me.state == PlayerState::Wait &&
                              std::trunc(me.targetPosition.x) == std::trunc(me.position.x) &&
                              std::trunc(me.targetPosition.y) == std::trunc(me.position.y);
    if (standsOnSpot) {
        if (isTutorial) {
            pauseGame(PauseFlag::Tutorial);
        } else if (receiver->isUserFigure()) {
            askForReceiver();
        } else {
            const double clearance = getNearestDistance(me.targetPosition);
            // The user is asked for a new spot when a defender is near: with a reach of 40, below
            // 60.
            if (!isBlitz() && clearance < 1.5 * MatchRules::reach(objectScale)) {
                pauseGame(PauseFlag::SelectPosition);
            }
        }
    }

    ++passCnt;
    const int earned = missionEvent({GameEventType::PassCnt, passCnt});
    if (earned != -1) {
        showAchievement(earned);
        // A pass-count mission ends the arrival here, so the mission for all having had the ball
        // waits for a later pass.
        return;
    }
    if (numOutPlayers == 5 && !isBlitz() &&
        std::all_of(outPlayers.begin(), outPlayers.end(),
                    [](const auto& o) { return o->hadBall; })) {
        showAchievement(missionEvent({GameEventType::AllGotBall}));
    }
}

void Game::askForReceiver() {
    if (!receiverRing_) receiverRing_ = Assets::getTextureByName("playerCircle");
    for (const auto& o : outPlayers) {
        if (o != myPlayer) o->showCircle(receiverRing_);
    }
    // render() does nothing once paused, so the rings are put in place first.
    render();
    if (!isBlitz()) pauseGame(PauseFlag::SelectPlayer);
}

int Game::missionEvent(const GameEvent& event) {
    // A test sends no event to Achievements; -1 is what showAchievement reads as no mission.
    return threshold ? -1 : Achievements::gameEvent(event);
}

void Game::movePlayers() {
    const PlayerPtr holder = asPlayerPtr(playerWithBall);
    if (!holder) return;
    if (!isTutorial) {
        for (const auto& o : outPlayers) {
            if (o == holder || o == myPlayer) continue;
            if (numOutPlayers == 5) {
                if (holder == myPlayer) {
                    o->tryPlayerMove(holder->targetPosition);
                } else {
                    o->move();
                }
                continue;
            }
            const auto adjacent = getAdjacentCorners(o->myCorner);
            std::vector<int> free;
            for (const int c : {adjacent.previous, adjacent.next}) {
                // The previous corner is tried first, and free.front() below is the one used if
                // both are free.
                if (isFreeCorner(c, o.get())) free.push_back(c);
            }
            if (free.empty()) continue;
            const engine::Point defender = inPlayers[0]->position;
            const double d1 =
                lineDistance(holder->targetPosition, getCornerCoordinates(free.front()), defender);
            const double d0 =
                lineDistance(holder->targetPosition, getCornerCoordinates(o->myCorner), defender);
            // A figure moves if its lane gets no narrower: 50 against 30 moves, 30 against 50
            // stays, and equals move.
            if (d1 >= d0) movePlayerToCorner(free.front(), *o);
        }
    }
    addAnger(25);
    inPlayers[0]->setPlayerToFollow(holder);
    if (inPlayers.size() > 1) {
        const bool left = Utils::random() > 0.5;
        const PlayerPtr first = left ? leftPlayer(*holder) : rightPlayer(*holder);
        // Two steps to the same side of the holder, while the first defender follows the holder
        // himself.
        inPlayers[1]->setPlayerToFollow(left ? leftPlayer(*first) : rightPlayer(*first));
    }
}

void Game::repositionPlayers() {
    if (isTutorial || !myPlayer) return;
    const double u = myPlayer->angle();
    for (const auto& o : outPlayers) {
        if (o == myPlayer) continue;
        // Each angle derives from that of the user's figure, which is skipped and so stays the
        // fixed point.
        o->data["angle"] = MatchRules::respacedAngle(o->id(), u, anglePerPlayer);
    }
}

PlayerPtr Game::leftPlayer(const Player& p) const {
    // The index is worked out from the id, so ids and the order of outPlayers have to agree.
    return outPlayers[MatchRules::leftIndex(p.id(), static_cast<int>(outPlayers.size()))];
}

PlayerPtr Game::rightPlayer(const Player& p) const {
    return outPlayers[MatchRules::rightIndex(p.id(), static_cast<int>(outPlayers.size()))];
}

}  // namespace training

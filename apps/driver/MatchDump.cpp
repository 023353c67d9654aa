/*
 * Turns a match into the JSON that a dump carries, and finds where a figure stands so that the
 * driver can tap it. matchDump reads the Game without changing it and calls lessonDump for the
 * tutorial part. What does not exist at the moment, such as the ball, the game-over data or a
 * running decision clock, becomes null, so its key is present all the same.
 */
#include "apps/driver/MatchDump.h"

#include "training/controls/GameOverScreen.h"
#include "training/game/Ball.h"
#include "training/game/Game.h"
#include "training/game/Player.h"
#include "training/game/Tutorial.h"

namespace driver {

using nlohmann::json;
using training::Game;

namespace {

// Gives one of three JSON types, which a reader must tell apart: null for no target, a number for
// a player's id, and the string "phantom" for a target that is not a player.
json targetId(const training::PassTargetPtr& t) {
    if (!t) return nullptr;
    if (const training::Player* p = Game::asPlayer(t)) return p->id();
    return "phantom";
}

}  // namespace

json lessonDump(const Game& game) {
    const auto& lesson = game.tutorial;
    // Both text fields must exist before their text can be read below, so a lesson that has not
    // created them yet counts as none.
    if (!lesson || !game.hasTutorial || !lesson->tutorialTb || !lesson->tutorialHeaderTb) {
        return nullptr;
    }
    return {{"progress", static_cast<int>(lesson->step())},
            {"header", lesson->tutorialHeaderTb->text()},
            {"message", lesson->tutorialTb->text()}};
}

json matchDump(const Game& game) {
    json outs = json::array(), ins = json::array();
    for (const auto& p : game.outPlayers) {
        outs.push_back({{"id", p->id()},
                        {"x", p->position.x},
                        {"y", p->position.y},
                        {"targetX", p->targetPosition.x},
                        {"targetY", p->targetPosition.y},
                        {"state", nameOf(p->state)},
                        {"myCorner", p->myCorner},
                        {"angle", p->angle()},
                        {"animationType", nameOf(p->animationType)},
                        {"haveBall", p->haveBall},
                        {"hadBall", p->hadBall}});
    }
    for (const auto& p : game.inPlayers) {
        ins.push_back({{"id", p->id()},
                       {"x", p->position.x},
                       {"y", p->position.y},
                       {"targetX", p->targetPosition.x},
                       {"targetY", p->targetPosition.y},
                       {"innerState", nameOf(p->innerState)},
                       {"inSpeed", p->inSpeed},
                       {"anger", p->anger}});
    }
    json over = nullptr;
    if (const auto& overlay = game.hud.gameOverScreen) {
        const auto& r = overlay->data();
        over = {{"reason", r.reason}, {"score", r.score}, {"emotion", r.emotion}};
    }
    const auto& clocks = game.clocks;
    json timeLeft = nullptr;
    // time_left is copied only while the decision clock runs; otherwise the dump says null and not
    // whatever value the field still holds.
    if (clocks.decisionRunning) timeLeft = clocks.time_left;
    const auto& ball = game.ball;
    json out = {
        {"mode", game.data.value("mode", std::string())},
        {"gameType", nameOf(game.gameType)},
        {"state", nameOf(game.state)},
        {"paused", game.paused},
        {"pauseFlag", nameOf(game.pauseFlag)},
        {"score", game.score},
        {"passCnt", game.passCnt},
        {"mistakesCnt", game.mistakesCnt},
        {"numGames", Game::numGames},
        {"notMovedCnt", game.notMovedCnt},
        {"allowedTime", clocks.allowedTime},
        {"timeLeft", timeLeft},
        {"blitzClock", clocks.timerTb ? json(clocks.timerTb->text()) : json(nullptr)},
        {"playerWithBall", targetId(game.playerWithBall)},
        {"selectedPlayer", targetId(game.selectedPlayer)},
        {"myPlayer", game.myPlayer ? json(game.myPlayer->id()) : json(nullptr)},
        {"outPlayers", outs},
        {"inPlayers", ins},
        {"ball", ball ? json{{"x", ball->position.x},
                             {"y", ball->position.y},
                             {"state", nameOf(ball->state)}}
                      : json(nullptr)},
        {"gameOver", over},
        {"tutorial", lessonDump(game)},
        {"speed", game.pace.speed()},
        {"steps", game.playedSteps()},
    };
    // Merges the feedback's own keys into the same level. A key that has the same name as one
    // above would replace it, so names must stay distinct.
    out.update(game.feedback.dumpState());
    return out;
}

engine::Point figurePosition(const Game& game, int id) {
    if (id < 0 || id >= static_cast<int>(game.outPlayers.size())) return {};
    const auto& p = game.outPlayers[static_cast<std::size_t>(id)];
    // Uses x() and y(), where the figure is drawn, and not the position member that matchDump
    // reports, so a tap aims at what is on the canvas.
    return {p->x(), p->y()};
}

}  // namespace driver

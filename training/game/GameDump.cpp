// The match as the headless driver sees it.
#include "training/Main.h"
#include "training/controls/GameOverScreen.h"
#include "training/game/Ball.h"
#include "training/game/Game.h"
#include "training/game/Player.h"

namespace training {

namespace {

// Three outcomes a reader can tell apart: JSON null when there is no target, the figure's id when
// the target is a Player, and the word phantom when it is a target that asPlayer does not
// recognise as a figure.
nlohmann::json targetId(const PassTargetPtr& t) {
    if (!t) return nullptr;
    if (const Player* p = Game::asPlayer(t)) return p->id();
    return "phantom";
}

}  // namespace

// Reads the match without changing it. The positions and targets of the figures and the ball are
// the logical ones, which render() copies to the screen, so during a pause they can differ from
// what is drawn.
nlohmann::json Game::dumpState() const {
    nlohmann::json outs = nlohmann::json::array(), ins = nlohmann::json::array();
    for (const auto& p : outPlayers) {
        outs.push_back({{"id", p->id()},
                        {"x", p->position.x},
                        {"y", p->position.y},
                        {"targetX", p->targetPosition.x},
                        {"targetY", p->targetPosition.y},
                        {"state", p->state},
                        {"myCorner", p->myCorner},
                        {"angle", p->angle()},
                        {"animationType", p->animationType},
                        {"haveBall", p->haveBall},
                        {"hadBall", p->hadBall}});
    }
    for (const auto& p : inPlayers) {
        ins.push_back({{"id", p->id()},
                       {"x", p->position.x},
                       {"y", p->position.y},
                       {"targetX", p->targetPosition.x},
                       {"targetY", p->targetPosition.y},
                       {"innerState", p->innerState},
                       {"inSpeed", p->inSpeed},
                       {"anger", p->anger}});
    }
    nlohmann::json over = nullptr;
    // Stays null until a game-over screen exists, so null here means that there is no summary yet.
    if (gameOverScreen) {
        const auto& r = gameOverScreen->data();
        over = {{"reason", r.reason}, {"score", r.score}, {"emotion", r.emotion}};
    }
    nlohmann::json timeLeft = nullptr;
    // The remaining time is written only while a decision is running; otherwise the field is null
    // rather than a number.
    if (decisionRunning) timeLeft = time_left;
    nlohmann::json out = {
        {"mode", data.value("mode", std::string())},
        {"gameType", gameType},
        {"state", state},
        {"paused", paused},
        {"pauseFlag", pauseFlag},
        {"score", score},
        {"passCnt", passCnt},
        {"mistakesCnt", mistakesCnt},
        {"numGames", numGames},
        {"notMovedCnt", notMovedCnt},
        {"allowedTime", allowedTime},
        {"timeLeft", timeLeft},
        {"blitzClock", timerTb ? nlohmann::json(timerTb->text()) : nlohmann::json(nullptr)},
        {"playerWithBall", targetId(playerWithBall)},
        {"selectedPlayer", targetId(selectedPlayer)},
        {"myPlayer", myPlayer ? nlohmann::json(myPlayer->id()) : nlohmann::json(nullptr)},
        {"outPlayers", outs},
        {"inPlayers", ins},
        {"ball", ball ? nlohmann::json{{"x", ball->position.x},
                                       {"y", ball->position.y},
                                       {"state", ball->state}}
                      : nlohmann::json(nullptr)},
        {"gameOver", over},
        {"tutorial", tutorialState()},
    };
    // Must come last: update() overwrites keys of the same name, so a key that the feedback shares
    // with the match would carry the feedback's value.
    out.update(feedback.dumpState());
    return out;
}

engine::Point Game::figurePosition(int id) const {
    // The id is used as an index into outPlayers. With three figures 0 to 2 are valid, while -1 or
    // 3 gives a default Point. Unlike the dump above, the result is the drawn position.
    if (id < 0 || id >= static_cast<int>(outPlayers.size())) return {};
    return {outPlayers[id]->x(), outPlayers[id]->y()};
}

}  // namespace training

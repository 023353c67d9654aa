/*
 * Turns a match record into a ready match: build() reads the numbers, then lays the pitch, then
 * makes the figures and the ball. That order is needed, since the cones use the scale and centre
 * set by the first step, and the figures use its scale, counts and angles. Results go into the
 * Game, which must outlive this object; the pitch items stay here. The two formation methods come
 * after build(), because they index the figures it made.
 */
#include "training/game/MatchSetup.h"

#include <string>

#include "engine/anim/Juggler.h"
#include "engine/platform/Log.h"
#include "training/Assets.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/game/Ball.h"
#include "training/game/Game.h"
#include "training/game/MatchRules.h"
#include "training/game/MatchShift.h"
#include "training/game/Player.h"

namespace training {

namespace {

// A match record from outside (a menu, the driver) is checked once: a count that is not one
// of the two a drill has plays the fallback, and the trace log says so.
int countFrom(const Record& record, const char* key, int fallback, int a, int b) {
    // A record that is not an object skips the search and ends in the fallback, like a missing
    // key.
    const auto it = record.is_object() ? record.find(key) : record.end();
    // Only a JSON integer counts: 3.0 or "3" falls back, and so does 4 when the choices are 3 and
    // 5.
    if (it != record.end() && it->is_number_integer()) {
        const int v = it->get<int>();
        if (v == a || v == b) return v;
    }
    engine::Log::warning(std::string("match: ") + key + " missing or not " + std::to_string(a) +
                         " or " + std::to_string(b) + ", using " + std::to_string(fallback));
    return fallback;
}

}  // namespace

MatchSetup::MatchSetup(Game& game) : game_(game) {}

void MatchSetup::build() {
    readRecord();
    layPitch();
    buildFigures();
}

void MatchSetup::readRecord() {
    auto& g = game_;
    g.numOutPlayers = countFrom(g.data, "outPlayers", 3, 3, 5);
    g.numInPlayers = countFrom(g.data, "inPlayers", 1, 1, 2);
    if (!g.data.contains("mode") || !g.data["mode"].is_string()) {
        engine::Log::warning("match: no mode given, playing 3v1");
        g.data["mode"] = "3v1";
    }
    // By now mode is certain to be a string, so the conversion cannot fail on its type.
    const std::string mode = g.data["mode"];
    g.objectScale = MatchRules::objectScaleFor(g.numOutPlayers);
    g.gameType = MatchRules::gameTypeOf(mode);
    // Three figures stand 120 degrees apart, five stand 72 apart.
    g.anglePerPlayer = 360.0 / g.numOutPlayers;
    g.userIndex = MatchRules::userIndexFor(g.gameType, g.numOutPlayers);
    // A deflection left over from an earlier match would switch off Blitz steals here.
    Ball::reflected = false;
    g.lessonDrill = g.isTutorial;
    g.startPoint = drillCentreNow(g.lessonDrill);
}

void MatchSetup::layPitch() {
    auto& scope = game_.scope();
    background = std::make_shared<engine::Image>(Assets::getTextureByName("field"));
    background->setPosition(0, 0);
    scope.add(background, 0);

    const auto coneTexture = Assets::getTextureByName("cone");
    for (auto& cone : cones) {
        cone = std::make_shared<engine::Image>(coneTexture);
        cone->setTouchable(false);
    }
    // Measured before any cone is scaled, so conePositions gets the plain size and, as w * s, the
    // drawn one.
    const float w = cones[0]->width(), h = cones[0]->height();
    const auto s = static_cast<float>(game_.objectScale);
    const auto spots = MatchRules::conePositions(game_.startPoint, w, h, w * s, h * s);
    for (std::size_t i = 0; i < cones.size(); ++i) {
        cones[i]->setPosition(spots[i].x, spots[i].y);
        cones[i]->setScale(s);
        scope.add(cones[i], 0);
    }

    gameOverCircle = std::make_shared<engine::Image>(Assets::getTextureByName("gameOverCircle"));
    gameOverCircle->setPosition(300, 300);
    gameOverCircle->setVisible(false);
    gameOverCircle->setTouchable(false);
    scope.add(gameOverCircle, 0);

    const auto pointerFrames = Assets::getTexturesByName("pointer");
    // The tap marker is the last pitch item, so leaving here skips nothing else; pointer stays
    // null and its users have to check for that.
    if (pointerFrames.empty()) {
        engine::Log::warning("match: no \"pointer\" frames; taps are not marked");
        return;
    }
    pointer = std::make_shared<engine::MovieClip>(pointerFrames, 30);
    pointer->setLoop(false);
    pointer->setVisible(false);
    pointer->setTouchable(false);
    pointer->stop();
    scope.add(pointer, 0);
    scope.juggler().add(pointer);
}

void MatchSetup::buildFigures() {
    auto& g = game_;
    auto& scope = g.scope();
    for (int i = 0; i < g.numOutPlayers; ++i) {
        // Three figures get the angles 0, 120 and 240 with a maxAngle of 48; five get steps of 72
        // with 28.8. The list has to stay in rising angle order, because Player::limitMove picks
        // the neighbour by it.
        auto p = std::make_shared<Player>(Record{{"scale", g.objectScale},
                                                 {"type", "playerOut"},
                                                 {"isPlayer", i == g.userIndex},
                                                 {"id", i},
                                                 {"angle", i * g.anglePerPlayer},
                                                 {"maxAngle", g.anglePerPlayer / 2.5}});
        scope.add(p, RenderEngine::ITEMS);
        g.outPlayers.push_back(p);
    }
    g.myPlayer = g.outPlayers[static_cast<std::size_t>(g.userIndex)];
    g.myPlayer->showIndicator(Assets::getTextureByName("indicator"));

    for (int i = 0; i < g.numInPlayers; ++i) {
        auto p = std::make_shared<Player>(
            Record{{"scale", g.objectScale}, {"type", "playerIn"}, {"id", i}});
        scope.add(p, RenderEngine::ITEMS);
        // inSpeed divides the way left to the target, so a larger value is slower: the first
        // defender starts at 90, the second at 180.
        p->inSpeed = 90 + 90 * i;
        g.inPlayers.push_back(p);
    }

    g.ball = std::make_shared<Ball>(Record{{"scale", g.objectScale}});
    g.ball->prepareFlight();
    // Taps on the ball are taps on the pitch.
    g.ball->setTouchable(false);
    scope.add(g.ball, RenderEngine::ITEMS);
}

void MatchSetup::placeFormation() {
    auto& g = game_;
    if (g.numOutPlayers == 3) {
        // Corner 3 is left without a figure. Five figures keep the circle spots their constructor
        // gave them.
        const int corners[3] = {1, 2, 4};
        for (int i = 0; i < 3; ++i) g.outPlayers[i]->gotoCorner(corners[i], true);
    }
    // The holder is the figure after the user's, so userIndex must not be the last index.
    g.setBallInPlayer(g.outPlayers[static_cast<std::size_t>(g.userIndex + 1)]);
}

void MatchSetup::placeRestartFormation() {
    auto& g = game_;
    for (int i = 0; i < g.numOutPlayers; ++i) {
        const auto& p = g.outPlayers[static_cast<std::size_t>(i)];
        if (g.numOutPlayers == 3) p->gotoCorner(i + 1, true);
        p->resetMe();
        // Five figures stay where they stand, also one that was stopped in mid-walk.
        if (g.numOutPlayers == 5) p->targetPosition = p->position;
    }
    g.setBallInPlayer(g.outPlayers[0], false, true);
}

}  // namespace training

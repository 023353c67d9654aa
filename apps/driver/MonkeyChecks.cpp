/*
 * Examines a running game after an event and returns a sentence for each broken rule it finds. A
 * stopped game ends the check at once; otherwise the screen, the display tree, the match and the
 * object counts are examined in turn, all adding to one list. Buttons are compared with the
 * current screen when that list is still empty. The last match with its score and the highest
 * counts are remembered between calls, so the calls must follow the run in order.
 */
#include "apps/driver/MonkeyChecks.h"

#include <cmath>
#include <sstream>

#include "apps/driver/Driver.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/controls/ButtonBase.h"
#include "training/game/Ball.h"
#include "training/game/Game.h"
#include "training/game/Player.h"

namespace driver {

namespace {

using training::Game;
using training::Main;
using training::RenderEngine;

std::string describe(const engine::DisplayObject& o) {
    std::ostringstream s;
    s << (o.name().empty() ? std::string("an unnamed object") : "\"" + o.name() + "\"");
    return s.str();
}

// Visits an object before its children, depth first; an object that is not a Sprite ends its
// branch.
template <class Fn>
void forEachObject(const engine::DisplayObject& object, const Fn& fn) {
    fn(object);
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&object)) {
        for (const auto& child : sprite->children()) forEachObject(*child, fn);
    }
}

bool finite(engine::Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

std::string point(engine::Point p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

}  // namespace

std::vector<std::string> MonkeyChecks::check(const Driver& driver) {
    std::vector<std::string> broken;
    // Once the game has stopped, its objects are not looked at, and the remembered match and
    // highest counts stay as they were.
    if (!driver.failure().empty()) {
        broken.push_back("the game stopped: " + driver.failure());
        return broken;
    }
    checkScreen(broken);
    checkPositions(broken);
    checkMatch(broken);
    checkCounts(driver.counts(), broken);
    // Past this point Main::_instance is known to be set, because checkScreen reports a missing
    // one. The loop below relies on that when it reads the mute buttons.
    if (!broken.empty()) return broken;
    // A button the monkey sees must also be one the screen owns: one screen at a time.
    auto* screen = Main::_instance ? Main::_instance->currentScreen() : nullptr;
    // False leaves out the texture names, which would cost a lookup after every event and are not
    // used in the message.
    for (const auto& b : driver.visibleButtons(false)) {
        const auto* main = Main::_instance;
        // These two belong to Main and not to a screen, so the ownership test would report them
        // wrongly.
        if (b.button == main->muteBtn.get() || b.button == main->unmuteBtn.get()) continue;
        if (screen != nullptr && !screen->scope().holds(*b.button)) {
            std::ostringstream s;
            s << "button \"" << b.label << "\" at (" << b.x << ", " << b.y
              << ") shows, but is not of the current screen " << screen->name();
            broken.push_back(s.str());
        }
    }
    return broken;
}

void MonkeyChecks::checkScreen(std::vector<std::string>& broken) const {
    if (Main::_instance == nullptr) {
        broken.push_back("no application");
    } else if (Main::_instance->currentScreen() == nullptr) {
        broken.push_back("no current screen");
    }
    // Tested apart from the application, so one call can report both as missing.
    if (RenderEngine::_instance == nullptr) broken.push_back("no render root");
}

void MonkeyChecks::checkPositions(std::vector<std::string>& broken) const {
    if (Main::_instance == nullptr) return;
    const auto& stage = Main::_instance->platform().stage();
    forEachObject(stage, [&](const engine::DisplayObject& o) {
        const float values[] = {o.x(),      o.y(),      o.pivotX(),  o.pivotY(),
                                o.scaleX(), o.scaleY(), o.rotation()};
        for (float v : values) {
            if (!std::isfinite(v)) {
                broken.push_back(describe(o) + " has a position, pivot, scale or rotation " +
                                 "that is not a finite number");
                // This leaves the visitor, not the walk: the object gets one sentence however many
                // of its seven values are bad, and its children are still visited.
                return;
            }
        }
    });
}

void MonkeyChecks::checkMatch(std::vector<std::string>& broken) {
    const Game* game = Game::_instance;
    if (game == nullptr || RenderEngine::_instance == nullptr) {
        // Forgetting the match makes the next one count as new, even if it is allocated at the
        // same address as the last.
        match_ = nullptr;
        return;
    }
    if (game->score < 0) broken.push_back("the score is " + std::to_string(game->score));
    // One match goes on while the object and the count of matches stay.
    const bool same = game == match_ && Game::numGames == matchNumber_;
    // With the same object and count, a Classic score going from 7 to 5 is reported. If the count
    // has gone up, a drop from 7 to 0 is a new match and passes. Blitz scores may fall.
    if (same && !game->isBlitz() && game->score < lastScore_) {
        broken.push_back("the Classic score fell from " + std::to_string(lastScore_) + " to " +
                         std::to_string(game->score));
    }
    // Stored only after the comparison above, which needs the old values, and before the return
    // for states other than Play, so the score is followed in those too.
    match_ = game;
    matchNumber_ = Game::numGames;
    lastScore_ = game->score;

    // Applies in every match state, unlike the test against the visible canvas further down.
    auto logical = [&](const char* what, engine::Point p) {
        if (!finite(p)) broken.push_back(std::string(what) + " is at " + point(p));
    };
    for (const auto* team : {&game->outPlayers, &game->inPlayers}) {
        for (const auto& p : *team) {
            logical("a figure", p->position);
            logical("a figure's target", p->targetPosition);
        }
    }
    if (game->ball) logical("the ball", game->ball->position);

    // Every figure and the ball of a running match are where the player can see them. Their
    // own positions, in canvas units, are what the next frame draws: a timer (the ball's
    // reset) moves them after this step's drawing.
    if (game->state != training::MatchState::Play) return;
    const auto& v = Main::_instance->viewport();
    // The edges themselves count as seen. A coordinate that is not a number makes all four
    // comparisons false and passes here; the finite test above is what reports it.
    auto seen = [&](const char* what, engine::Point at) {
        if (at.x < v.visibleX || at.x > v.visibleRight() || at.y < v.visibleY ||
            at.y > v.visibleBottom()) {
            std::ostringstream s;
            s << what << " is at " << point(at) << ", off the canvas shown (" << v.visibleX << ", "
              << v.visibleY << ") to (" << v.visibleRight() << ", " << v.visibleBottom() << ")";
            broken.push_back(s.str());
        }
    };
    for (const auto& p : game->outPlayers) seen("team figure", p->position);
    for (const auto& p : game->inPlayers) seen("defender", p->position);
    // A lost ball may leave, as the rules have it: a pass to nobody flies 200 past the tap,
    // and a defender's deflection sends the ball 160 to 215 on along its line, which from a
    // figure near the edge is past it. The match ends, or the ball is reset, when it lands.
    const bool lost = game->isPhantom(game->playerWithBall) || training::Ball::reflected;
    if (game->ball && !lost) seen("the ball", game->ball->position);
}

void MonkeyChecks::checkCounts(const Counts& c, std::vector<std::string>& broken) {
    struct Row {
        const char* name;
        std::size_t value, bound;
        // A reference into highest_, so raising it in the loop updates the member although the
        // rows are const.
        std::size_t& highest;
    };
    const Row rows[] = {
        {"display objects", c.displayObjects, bounds_.displayObjects, highest_.displayObjects},
        {"tweens", c.tweens, bounds_.tweens, highest_.tweens},
        {"jugglers", c.jugglers, bounds_.jugglers, highest_.jugglers},
        {"timers", c.timers, bounds_.timers, highest_.timers},
        {"listeners", c.listeners, bounds_.listeners, highest_.listeners},
        {"textures", c.textures, bounds_.textures, highest_.textures},
        {"sound playbacks", c.sounds, bounds_.sounds, highest_.sounds},
    };
    for (const auto& r : rows) {
        // Raised before the bound is tested, so a count that breaks its bound is also kept as the
        // highest. The bound itself is allowed: with a bound of 8 sounds, 8 pass and 9 are
        // reported.
        r.highest = std::max(r.highest, r.value);
        if (r.value > r.bound) {
            broken.push_back(std::to_string(r.value) + " " + r.name + ", more than " +
                             std::to_string(r.bound));
        }
    }
}

}  // namespace driver

/*
 * Keeps a running match centred when the surface changes by adding one offset to everything in it.
 * The offset is the centre a new match would get minus the stored startPoint, and startPoint moves
 * along, so the next resize is measured from there. Logical spots and drawn items are separate
 * values and both are shifted; distances and directions stay as they were, so walks and flights
 * need no new plan.
 */
#include "training/game/MatchShift.h"

#include <algorithm>
#include <set>

#include "engine/platform/Log.h"
#include "training/Main.h"
#include "training/game/Ball.h"
#include "training/game/Game.h"
#include "training/game/MatchRules.h"
#include "training/game/Player.h"

namespace training {

namespace {

void moveBy(engine::Point& p, engine::Point by) {
    p = {p.x + by.x, p.y + by.y};
}

// Takes null, since a figure may have no indicator or circle and the tap marker may not exist.
void moveDrawn(engine::DisplayObject* item, engine::Point by) {
    if (item != nullptr) item->setPosition(item->x() + by.x, item->y() + by.y);
}

}  // namespace

engine::Point drillCentreNow(bool lesson) {
    const Main& main = *Main::_instance;
    return MatchRules::drillCentre(main.additionalY(), lesson, main.viewport().visibleHeight);
}

void shiftMatch(Game& game, engine::Point by) {
    if (by.x == 0 && by.y == 0) return;
    moveBy(game.startPoint, by);

    MatchSetup& pitch = game.setup;
    if (pitch.background) {
        moveDrawn(pitch.background.get(), by);
        const auto top = static_cast<float>(Main::_instance->viewport().visibleY);
        // y grows downward, so the smaller value wins: with the top at -40, a pitch moved to 10 is
        // put at -40, and one at -60 stays there.
        pitch.background->setY(std::min(pitch.background->y(), top));
    }
    for (const auto& cone : pitch.cones) moveDrawn(cone.get(), by);
    moveDrawn(pitch.gameOverCircle.get(), by);
    moveDrawn(pitch.pointer.get(), by);

    for (const auto* side : {&game.outPlayers, &game.inPlayers}) {
        for (const auto& p : *side) {
            moveBy(p->position, by);
            // Start, place and target shift together, so the way left to walk is the same and the
            // planned vx and vy still fit.
            moveBy(p->targetPosition, by);
            moveBy(p->startPosition, by);
            moveDrawn(p.get(), by);
            moveDrawn(p->indicator.get(), by);
            moveDrawn(p->circle.get(), by);
        }
    }

    // Phantom receivers are bare spots: each one still named by the match, the ball or a
    // figure moves once.
    std::set<PassTarget*> spots;
    const auto spot = [&spots](const PassTargetPtr& t) {
        // Figures were moved above and are left out here. The set holds addresses, so a phantom
        // named by both the match and the ball is shifted once, not twice.
        if (t && Game::asPlayer(t) == nullptr) spots.insert(t.get());
    };
    for (const auto& t : {game.emptyPlayer, game.selectedPlayer, game.playerWithBall}) spot(t);
    for (const auto& p : game.outPlayers) spot(p->passTo);
    if (game.ball) spot(game.ball->player);
    for (PassTarget* t : spots) {
        moveBy(t->position, by);
        moveBy(t->targetPosition, by);
    }

    if (const auto& ball = game.ball) {
        // A flight runs from its start to its target by progress: both move, so it goes on.
        moveBy(ball->position, by);
        moveBy(ball->startPosition, by);
        moveBy(ball->targetPosition, by);
        moveBy(ball->kickPosition, by);
        moveDrawn(ball.get(), by);
    }
    engine::Log::trace("match: moved by " + std::to_string(by.x) + ", " + std::to_string(by.y) +
                       " to the new surface");
}

void followResize(Game& game) {
    const engine::Point centre = drillCentreNow(game.lessonDrill);
    // With startPoint at (320, 460) and the new centre at (320, 500), everything moves by (0, 40).
    shiftMatch(game, {centre.x - game.startPoint.x, centre.y - game.startPoint.y});
}

}  // namespace training

// The first pass decision of a Classic "3v1", over many seeds: the team-mate on its way to a
// corner is frozen by the decision some 240 units short of its spot. A tap on the figure the
// player sees passes to it; a tap on empty grass still loses the ball.
#include <gtest/gtest.h>

#include <optional>

#include "tests/training/game/MatchFixture.h"
#include "training/controls/GameOverScreen.h"

namespace training::testing {
namespace {

class FirstDecision : public MatchFixture {
  protected:
    // A new "3v1" on this seed, run to its first receiver decision; false when none came.
    bool toFirstDecision(std::uint64_t seed) {
        driver.reset();
        driver::Driver::Options options;
        options.seed = seed;
        if (!open("3v1", options)) return false;
        for (int i = 0; i < 60 * 20; ++i) {
            if (game().paused && game().pauseFlag == PauseFlag::SelectPlayer) return true;
            driver->steps(1);
        }
        return false;
    }
    // The team-mate drawn more than a tap's reach from its spot, if any.
    std::optional<int> frozenRunner() const {
        for (const auto& p : game().outPlayers) {
            if (p == game().myPlayer) continue;
            if (distance({p->x(), p->y()}, p->targetPosition) > MatchRules::TAP_REACH)
                return p->id();
        }
        return std::nullopt;
    }
    // Steps until the user's figure has kicked; the ball's receiver then.
    PassTargetPtr kicked() {
        for (int i = 0; i < 60 * 3 && game().ball->state != BallState::Kicked; ++i)
            driver->steps(1);
        return game().ball->state == BallState::Kicked ? game().ball->player : nullptr;
    }
    // Empty grass: farther than a tap's reach from every team-mate and every spot.
    engine::Point emptyGrass() const {
        for (float y = 100; y < 900; y += 20) {
            for (float x = 40; x < 620; x += 20) {
                bool clear = true;
                for (const auto& p : game().outPlayers) {
                    if (p == game().myPlayer) continue;
                    clear = clear && distance({x, y}, {p->x(), p->y()}) > 250 &&
                            distance({x, y}, p->targetPosition) > 250;
                }
                if (clear) return {x, y};
            }
        }
        ADD_FAILURE() << "no empty grass";
        return {};
    }
};

TEST_F(FirstDecision, TappingTheFigureOnItsWayPassesToItAndEmptyGrassStillLosesTheBall) {
    int frozen = 0;
    for (std::uint64_t seed = 1; seed <= 19; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        if (!toFirstDecision(seed)) continue;
        const auto runner = frozenRunner();
        if (!runner) continue;
        ++frozen;

        std::string error;
        ASSERT_TRUE(driver->tapFigure(*runner, &error)) << error;
        EXPECT_EQ(idOf(game().selectedPlayer), *runner);
        EXPECT_FALSE(game().paused);
        const PassTargetPtr to = kicked();
        ASSERT_NE(to, nullptr);
        EXPECT_EQ(idOf(to), *runner) << "the pass goes to the figure tapped";

        ASSERT_TRUE(toFirstDecision(seed));
        const engine::Point grass = emptyGrass();
        driver->tap(grass.x, grass.y);
        EXPECT_TRUE(game().isPhantom(game().selectedPlayer));
        ASSERT_NE(kicked(), nullptr);
        EXPECT_TRUE(game().isPhantom(game().ball->player));
        waitMs(2000);
        ASSERT_EQ(game().state, MatchState::Over) << "a pass into empty space ends the match";
        const std::string reason = game().hud.gameOverScreen->data().reason;
        EXPECT_TRUE(reason == "BALL LOST" || reason == "BALL INTERCEPTED") << reason;
    }
    // The stop short of the spot is the usual first decision, not a rare one.
    EXPECT_GE(frozen, 15);
}

}  // namespace
}  // namespace training::testing

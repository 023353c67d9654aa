// The game speed: a match at 0.75x and at 1.25x plays exactly the match at 1x, stretched or
// squeezed in time. The same taps at the same moments of the match (its logic steps since the
// pitch was built) give the same match, reached at proportionally later or earlier times;
// and every clock of the match - the decision clock, the Blitz clock, the ball's reset -
// runs at the speed too.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/events/TouchEvent.h"
#include "engine/platform/Clock.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/training/AppFixture.h"
#include "training/game/Game.h"

namespace training::testing {
namespace {

using nlohmann::json;

struct Snapshot {
    long long steps;
    double realMs;  // game time since the pitch was built
    json match;
};

class GameSpeed : public AppFixture {
  protected:
    // A match of the mode at the speed; at each tap's step of the match a tap on a figure
    // (>= 0) or on the pitch at (x, y); a snapshot at every tap and at the end.
    struct Tap {
        long long step;
        int figure;
        float x = 0, y = 0;
    };
    std::vector<Snapshot> play(double speed, const char* mode, const std::vector<Tap>& taps,
                               long long endStep) {
        driver.reset();
        std::filesystem::remove(storePath());
        {
            std::ofstream store(storePath());
            store << json{{"runs", 1}, {"speedPercent", std::lround(speed * 100)}}.dump();
        }
        driver::Driver::Options o;
        o.openMode = mode;
        o.seed = 11;
        EXPECT_TRUE(start(o));
        const auto game = [] { return Game::_instance; };
        // Until the pitch stands.
        for (int i = 0; i < 600 && !(game() && game()->ball); ++i) driver->steps(1);
        EXPECT_TRUE(game() && game()->ball);
        const double builtAt = driver->platform().clock().now();
        const long long builtSteps = game()->playedSteps();
        std::vector<Snapshot> out;
        const auto snap = [&] {
            out.push_back(Snapshot{game()->playedSteps() - builtSteps,
                                   driver->platform().clock().now() - builtAt,
                                   driver->dump().at("match")});
            // What differs with the speed by design.
            out.back().match.erase("speed");
            out.back().match.erase("steps");
        };
        // Play stops counting at the end of the match: a bounded wait.
        const auto stepTo = [&](long long step) {
            for (int i = 0; i < 10000 && game()->playedSteps() - builtSteps < step; ++i)
                driver->steps(1);
        };
        for (const Tap& t : taps) {
            // The touch comes before the tap's step, as at 1x.
            stepTo(t.step - 1);
            EXPECT_EQ(game()->playedSteps() - builtSteps, t.step - 1);
            snap();
            if (t.figure >= 0) {
                std::string error;
                EXPECT_TRUE(driver->tapFigure(t.figure, &error)) << error;
            } else {
                driver->tap(t.x, t.y);
            }
        }
        stepTo(endStep);
        snap();
        return out;
    }
};

TEST_F(GameSpeed, SlowerAndFasterMatchesReachTheSameStateAtProportionalTimes) {
    // Steps one before a multiple of 5 are never the end of a display step at 1.25x (it
    // plays five steps in four); the taps come on multiples of 60.
    const std::vector<Tap> taps = {
        {121, 1}, {241, 2}, {421, -1, 300, 250}, {601, 0}, {781, -1, 420, 700}};
    for (const char* mode : {"5v2", "3v1Blitz"}) {
        SCOPED_TRACE(mode);
        const auto normal = play(1.0, mode, taps, 1200);
        ASSERT_EQ(normal.size(), taps.size() + 1);
        // The taps played: points were won and the figures moved on.
        EXPECT_GT(normal.back().match.at("score").get<int>(), 0);
        EXPECT_NE(normal.front().match.at("outPlayers"), normal.back().match.at("outPlayers"));
        for (double speed : {0.75, 1.25}) {
            SCOPED_TRACE(speed);
            const auto other = play(speed, mode, taps, 1200);
            ASSERT_EQ(other.size(), normal.size());
            for (std::size_t i = 0; i < normal.size(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(other[i].steps, normal[i].steps);
                EXPECT_EQ(other[i].match, normal[i].match);
                // Reached at the time 1x needs divided by the speed, within the display
                // steps a logic step may wait for (while in play: after an end, the steps
                // stand and the wait for the last snapshot runs out).
                if (normal[i].match.at("state") == "play") {
                    EXPECT_NEAR(other[i].realMs, normal[i].realMs / speed, 2 * 1000.0 / 60);
                }
            }
        }
    }
}

}  // namespace
}  // namespace training::testing

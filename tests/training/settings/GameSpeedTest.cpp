// The game speed: a match at 0.75x and at 1.25x plays exactly the match at 1x, stretched or
// squeezed in time. The same taps at the same moments of the match (its logic steps since the
// pitch was built) give the same match, reached at proportionally later or earlier times;
// and every clock of the match - the decision clock, the Blitz clock, the ball's reset -
// runs at the speed too. How long the match took to load is no part of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/FileGate.h"
#include "engine/events/TouchEvent.h"
#include "engine/platform/Clock.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/training/AppFixture.h"
#include "training/game/Game.h"

namespace training::testing {
namespace {

using nlohmann::json;

// The files of every batch after the first wait until let through: the match is built as many
// display steps later as the test holds them.
class LaterBatchesHeld : public engine::FileGate {
  public:
    void prefetch(const std::vector<std::string>& paths) override {
        if (first_.empty()) first_ = paths;
    }
    bool ready(const std::string& path) override {
        return open || std::find(first_.begin(), first_.end(), path) != first_.end();
    }
    bool open = false;

  private:
    std::vector<std::string> first_;
};

struct Snapshot {
    long long steps;
    double realMs;  // game time since the pitch was built
    json match;
};

// At a step of the match, a tap on a figure (>= 0) or on the pitch at (x, y).
struct Tap {
    long long step;
    int figure;
    float x = 0, y = 0;
};

class GameSpeed : public AppFixture {
  protected:
    // A match of the mode at the speed, its files held back for heldSteps display steps, with
    // the taps; a snapshot at every tap and at the end.
    std::vector<Snapshot> play(double speed, const char* mode, const std::vector<Tap>& taps,
                               long long endStep, int heldSteps = 0) {
        driver.reset();
        std::filesystem::remove(storePath());
        {
            std::ofstream store(storePath());
            store << json{{"runs", 1}, {"speedPercent", std::lround(speed * 100)}}.dump();
        }
        driver::Driver::Options o;
        o.openMode = mode;
        o.seed = seed;
        const auto gate = std::make_shared<LaterBatchesHeld>();
        if (heldSteps > 0) o.fileGate = gate;
        EXPECT_TRUE(start(o));
        const auto game = [] { return Game::_instance; };
        driver->steps(heldSteps);
        EXPECT_FALSE(game() && game()->ball) << "built while its files were held";
        gate->open = true;
        // Until the pitch stands.
        for (int i = 0; i < 600 && !(game() && game()->ball); ++i) driver->steps(1);
        EXPECT_TRUE(game() && game()->ball);
        const double builtAt = driver->platform().clock().now();
        const long long builtSteps = game()->playedSteps();
        builtAtPaceStep = game()->pace.steps();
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

    std::uint64_t seed = 11;
    // The step of the match's pace, which runs from the match's start, the pitch was built on.
    long long builtAtPaceStep = 0;

    // The match at each speed, against the one at 1x with its files not held.
    void expectSameMatches(const std::vector<Snapshot>& normal, const char* mode,
                           const std::vector<Tap>& taps, long long endStep,
                           const std::vector<double>& speeds, int heldSteps) {
        for (double speed : speeds) {
            SCOPED_TRACE(speed);
            const auto other = play(speed, mode, taps, endStep, heldSteps);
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
};

// Steps one before a multiple of 5 are never the end of a display step at 1.25x (it plays
// five steps in four); the taps come on multiples of 60.
const std::vector<Tap> kTaps = {
    {121, 1}, {241, 2}, {421, -1, 300, 250}, {601, 0}, {781, -1, 420, 700}};

TEST_F(GameSpeed, SlowerAndFasterMatchesReachTheSameStateAtProportionalTimes) {
    for (const char* mode : {"5v2", "3v1Blitz"}) {
        SCOPED_TRACE(mode);
        const auto normal = play(1.0, mode, kTaps, 1200);
        ASSERT_EQ(normal.size(), kTaps.size() + 1);
        // The taps played: points were won and the figures moved on.
        EXPECT_GT(normal.back().match.at("score").get<int>(), 0);
        EXPECT_NE(normal.front().match.at("outPlayers"), normal.back().match.at("outPlayers"));
        expectSameMatches(normal, mode, kTaps, 1200, {0.75, 1.25}, 0);
    }
}

// A longer loading builds the pitch on another step of the match's pace, and the clock's
// readings there fall on other thirds of a millisecond, and at 0.75x and 1.25x on another
// step of the pace's cycle of three or five: the same match at every speed all the same.
TEST_F(GameSpeed, TheMatchDoesNotDependOnHowLongItLoaded) {
    // With 4 a Classic decision clock is read on a step whose third of a ms moves with the
    // loading.
    for (const std::uint64_t matchSeed : {11, 4}) {
        seed = matchSeed;
        for (const char* mode : {"5v2", "3v1Blitz"}) {
            SCOPED_TRACE(std::string(mode) + ", seed " + std::to_string(seed));
            const auto normal = play(1.0, mode, kTaps, 1200);
            const long long unheld = builtAtPaceStep;
            for (int held = 1; held <= 4; ++held) {
                SCOPED_TRACE("held " + std::to_string(held) + " display steps");
                play(1.0, mode, kTaps, 1200, held);
                EXPECT_EQ(builtAtPaceStep, unheld + held) << "the loading took as long as held";
                expectSameMatches(normal, mode, kTaps, 1200, {1.0, 0.75, 1.25}, held);
            }
        }
    }
}

}  // namespace
}  // namespace training::testing

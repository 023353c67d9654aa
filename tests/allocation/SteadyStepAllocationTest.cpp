#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "CountingAllocator.h"
#include "apps/driver/Driver.h"
#include "engine/platform/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "training/FXSounds.h"
#include "training/Main.h"
#include "training/analytics/Analytics.h"
#include "training/game/Game.h"
#include "training/game/Player.h"
#include "training/particles/Particles.h"

namespace training {
namespace {

using testing::AllocationCount;

class SteadyStepAllocation : public ::testing::Test {
  protected:
    void start(const std::string& openMode) {
        driver::Driver::Options options;
        options.assets = TAMSINOR_TEST_ASSETS;
        options.openMode = openMode;
        driver = std::make_unique<driver::Driver>(options);
        ASSERT_TRUE(driver->startUp()) << driver->failure();
    }
    // The driver records sounds, analytics and log lines for its dumps; the game has no such
    // recorder, so the count leaves it out.
    static void dropRecorders() {
        FXSounds::setPlayObserver(nullptr);
        Analytics::setSink(nullptr);
        engine::Log::setSink(nullptr);
    }
    // Allocations of n steps, each followed (outside the count) by a drawn frame.
    std::size_t allocationsOf(int n) {
        std::size_t made = 0;
        for (int i = 0; i < n; ++i) {
            {
                const AllocationCount count;
                driver->platform().runSteps(1);
                made += count.count();
            }
            driver->platform().render();
        }
        return made;
    }
    // What a stretch of play went through.
    struct Played {
        int steps = 0, passes = 0, passPrompts = 0, movePrompts = 0, texts = 0, matches = 0;
        int counted = 0;  // steps that began and ended in play
        std::size_t allocations = 0;
    };
    // Plays a "5v2" on as a careful user would: each pass decision answered with the team-mate
    // farthest from a defender, each move decision with the user's own figure (a tap, two
    // steps), a new match when one ends. The count takes the steps that begin and end in
    // play, the taps' included, not a game over's (its saving is once a match) nor the
    // restart; each step (a tap: its two) is followed by a drawn frame, outside the count.
    // Stops when `enough` says so, or after three minutes.
    template <class Enough>
    Played play(Enough enough) {
        Played seen;
        while (!enough(seen) && seen.steps < 3 * 60 * 60) {
            auto& game = *Game::_instance;
            if (game.state == MatchState::Over) {
                game.restartGame();
                ++seen.matches;
                continue;
            }
            const int passes = game.passCnt;
            const std::size_t texts = Particles::particle.size();
            int tapped = -1;
            if (game.pauseFlag == PauseFlag::SelectPlayer && game.paused) {
                ++seen.passPrompts;
                tapped = openestMate(game);
            } else if (game.pauseFlag == PauseFlag::SelectPosition && game.paused) {
                ++seen.movePrompts;
                tapped = indexOf(game, game.myPlayer.get());
            }
            std::size_t made = 0;
            {
                const AllocationCount count;
                if (tapped >= 0) {
                    driver->tapFigure(tapped, nullptr);
                } else {
                    driver->platform().runSteps(1);
                }
                made = count.count();
            }
            if (game.state == MatchState::Play) {
                seen.allocations += made;
                seen.counted += tapped >= 0 ? 2 : 1;
            }
            driver->platform().render();
            seen.steps += tapped >= 0 ? 2 : 1;
            seen.passes += std::max(game.passCnt - passes, 0);
            seen.texts += static_cast<int>(std::max(Particles::particle.size(), texts) - texts);
        }
        return seen;
    }
    static int indexOf(const Game& game, const Player* figure) {
        const auto& side = game.outPlayers;
        const auto it = std::find_if(side.begin(), side.end(),
                                     [figure](const auto& p) { return p.get() == figure; });
        return static_cast<int>(it - side.begin());
    }
    static int openestMate(const Game& game) {
        int best = -1;
        double widest = -1;
        for (const auto& p : game.outPlayers) {
            if (p == game.myPlayer) continue;
            const double d = game.getNearestDistance(p->targetPosition);
            if (d > widest) {
                widest = d;
                best = indexOf(game, p.get());
            }
        }
        return best;
    }
    std::unique_ptr<driver::Driver> driver;
};

TEST_F(SteadyStepAllocation, AnIdleStartMenuAllocatesNothing) {
    start("");
    driver->restart();  // the second run opens on the start menu
    driver->wait(3000);
    ASSERT_EQ(Main::_instance->currentScreen()->id(), ScreenId::StartScreen);
    dropRecorders();
    driver->steps(10);  // each buffer at its size
    EXPECT_EQ(allocationsOf(180), 0u);
}

// A Classic decision pause: the figures stand, the decision clock runs down and redraws.
TEST_F(SteadyStepAllocation, AMatchWaitingForADecisionAllocatesNothing) {
    start("5v2");
    dropRecorders();
    int steps = 0;
    for (; steps < 60 * 30 && Game::_instance->pauseFlag != PauseFlag::SelectPlayer &&
           Game::_instance->pauseFlag != PauseFlag::SelectPosition;
         ++steps) {
        driver->steps(1);
    }
    ASSERT_LT(steps, 60 * 30) << "no decision came";
    driver->steps(10);
    EXPECT_EQ(allocationsOf(120), 0u);
    EXPECT_NE(Game::_instance->pauseFlag, PauseFlag::None) << "the decision still waits";
}

// Passes, receives (with the receivers' circles), both prompts and floating texts, once the
// first matches have shown each (every figure's clip of each animation and direction built,
// every fade and line made): nothing is allocated on the steps of play, the answers included
// (a floating text is emitted on an answer's tap).
TEST_F(SteadyStepAllocation, APlayedMatchAllocatesNothingOnItsStepsOnceWarm) {
    start("5v2");
    dropRecorders();
    const auto warm = play([](const Played& p) { return p.steps >= 2 * 60 * 60; });
    ASSERT_GE(warm.texts, 4) << "no floating texts in the warm-up";
    ASSERT_GE(warm.matches, 1) << "no restart in the warm-up";
    const auto counted = play([](const Played& p) {
        return p.passPrompts >= 4 && p.movePrompts >= 3 && p.texts >= 6 && p.passes >= 12;
    });
    EXPECT_GE(counted.passes, 12);
    EXPECT_GE(counted.passPrompts, 4);
    EXPECT_GE(counted.movePrompts, 3);
    EXPECT_GE(counted.texts, 6);
    EXPECT_GE(counted.counted, 600);
    EXPECT_EQ(counted.allocations, 0u)
        << "in " << counted.counted << " steps of play over " << counted.matches + 1 << " matches";
}

// Floating texts of a match (points, seconds lost, words) emitted again once the first ones
// have left: taken from the pool, they allocate nothing from their emit to their collection.
TEST_F(SteadyStepAllocation, FloatingTextsFromThePoolAllocateNothing) {
    start("5v2");
    dropRecorders();
    const ParticleRecord texts[] = {{200, 400, "+100", 0xF5C519},
                                    {300, 500, "-3sec", 0xFF0000},
                                    {320, 480, "TEST COMPLETE", 0xF5C519},
                                    {100, 900, "+25", 0x00FF00}};
    const auto emitAll = [&texts] {
        for (const auto& t : texts) Particles::emit(t);
    };
    emitAll();
    driver->steps(90);  // risen, faded and collected by the match
    ASSERT_TRUE(Particles::particle.empty());
    ASSERT_EQ(Particles::pool.size(), std::size(texts));
    std::size_t made = 0;
    {
        const AllocationCount count;
        emitAll();
        made = count.count();
    }
    EXPECT_TRUE(Particles::pool.empty());
    made += allocationsOf(90);
    EXPECT_EQ(made, 0u);
    EXPECT_TRUE(Particles::particle.empty());
    EXPECT_EQ(Particles::pool.size(), std::size(texts));
}

}  // namespace
}  // namespace training

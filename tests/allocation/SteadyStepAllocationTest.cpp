#include <gtest/gtest.h>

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

}  // namespace
}  // namespace training

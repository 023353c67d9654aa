// The driver never taps thin air: `press` and `back` say where a button is when a tap could
// not press it, and `wait-for` waits, bounded, until one could.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"
#include "training/Main.h"
#include "training/StartScreen.h"
#include "training/game/Game.h"

namespace training::testing {
namespace {

// Brings the app up on a store that already holds one run; the tests then drive it by script or
// directly and read time and screen from Main's instance.
class DriverButtons : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The temporary stream is destroyed at the end of this statement, which closes the file,
        // so the store is fully written before start() runs.
        std::ofstream(storePath()) << R"({"runs": 1})";
        ASSERT_TRUE(start());
    }
    // In milliseconds: the tests compare differences of it with 800 and with the 30000 ms of the
    // wait-for message.
    double now() const { return Main::_instance->getTimer(); }
    std::string screen() const { return Main::_instance->currentScreen()->name(); }
};

TEST_F(DriverButtons, APressOffTheCanvasFailsNamingTheButtonAndWhereItIs) {
    const struct {
        const char* what;
        const char* script;
        const char* error;
    } cases[] = {
        {"parked left, before its slide", "press PLAY\n",
         "error: line 1: button \"PLAY\" is at (-310, 320), left of the canvas\n"},
        {"parked right", "press MISSIONS\n",
         "error: line 1: button \"MISSIONS\" is at (2000, 434), right of the canvas\n"},
        {"a back button still sliding down from above the top",
         "wait 900\npress MISSIONS\nwait 810\nback\n",
         "error: line 4: the back button is at (596, -118), above the canvas\n"},
        {"no such button", "press PLAY AGAIN\n",
         "error: line 1: no visible, touchable button \"PLAY AGAIN\"\n"},
        {"no back button on the start menu", "wait 900\nback\n",
         "error: line 2: no visible, touchable button for back\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A restart per case puts the buttons back at the beginning of their slides, which the
        // scripts without a leading wait rely on: PLAY is met at x = -310 because no time has
        // passed.
        ASSERT_TRUE(driver->restart());
        const auto r = runScenario(*driver, c.script);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.errors, c.error);
    }
}

TEST_F(DriverButtons, APressOfAButtonThatTakesNoTouchFailsSayingSo) {
    // 900 ms outlast the 0.8 s slide, so PLAY is on the canvas at (320, 320) and only its
    // touchability can make the press fail.
    driver->wait(900);
    auto* menu = dynamic_cast<StartScreen*>(Main::_instance->currentScreen());
    ASSERT_NE(menu, nullptr);
    menu->firstButton()->setTouchable(false);
    std::string error;
    EXPECT_FALSE(driver->press("PLAY", &error));
    EXPECT_EQ(error, "button \"PLAY\" is at (320, 320), not touchable");
    driver->wait(900);
    EXPECT_EQ(screen(), "StartScreen") << "nothing was tapped";
}

TEST_F(DriverButtons, WaitForReturnsOnceAButtonCouldBePressedAndAtOnceWhenItCan) {
    ASSERT_TRUE(driver->restart());
    const double start = now();
    auto r = runScenario(*driver, "wait-for PLAY\npress PLAY\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // It came onto the canvas during its slide, well before the slide's 0.8 s were over.
    EXPECT_GT(now() - start, 0);
    EXPECT_LT(now() - start, 800);

    // PLAY has led away from the start menu, so this back button belongs to the screen that
    // followed and may still be on its way in.
    r = runScenario(*driver, "wait-for back\nback\nwait 900\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(screen(), "StartScreen");
    driver->wait(900);
    const double there = now();
    r = runScenario(*driver, "wait-for MISSIONS\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // Exact equality, since not even one step may run when the button can be pressed already.
    EXPECT_EQ(now(), there) << "a button already there is not waited for";
}

TEST_F(DriverButtons, WaitForGivesUpAfterThirtySecondsSayingWhereTheButtonIs) {
    const struct {
        const char* what;
        const char* script;
        const char* error;
    } cases[] = {
        {"no such button", "wait-for NOTHING\n",
         "error: line 1: button \"NOTHING\" was not on the canvas and touchable within 30000 "
         "ms: no visible, touchable button \"NOTHING\"\n"},
        {"no back button on the start menu", "wait-for back\n",
         "error: line 1: the back button was not on the canvas and touchable within 30000 ms: "
         "no visible, touchable button for back\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double start = now();
        const auto r = runScenario(*driver, c.script);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.errors, c.error);
        // The margin of 20 ms allows for a limit that is noticed a step early or late.
        EXPECT_NEAR(now() - start, 30000, 20);
    }
}

// At the end of a match the pause button is lifted above the canvas and stays there.
TEST_F(DriverButtons, WaitForTheMatchsPauseButtonAfterItsEndSaysItIsAboveTheCanvas) {
    auto r = runScenario(*driver,
                         "wait-for PLAY\npress PLAY\nwait-for 5v2 Beginner\npress 5v2 Beginner\n"
                         "wait-for back\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_NE(Game::_instance, nullptr);
    // Nothing answers this pause, so the match ends by itself during the wait below; its state is
    // asserted before the second script relies on it.
    Game::_instance->pauseGame(PauseFlag::SelectPosition);
    driver->wait(7000 + 1500);
    ASSERT_EQ(Game::_instance->state, MatchState::Over);
    r = runScenario(*driver, "wait-for PLAY AGAIN\nwait-for back\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.errors,
              "error: line 2: the back button was not on the canvas and touchable within 30000 "
              "ms: it is at (596, -100), above the canvas\n");
}

}  // namespace
}  // namespace training::testing

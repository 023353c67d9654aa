// The desktop's keys, driven through the shell's input path as a key press arrives there.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"
#include "training/FXSounds.h"
#include "training/Main.h"
#include "training/game/Game.h"

namespace training::testing {
namespace {

// Opens the application on the start menu, by saving a state with one run already counted, and
// sends keys to it through scripts.
class Keyboard : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The base SetUp must come first, as it creates the folder. The temporary stream closes at
        // the end of this statement, so the file is complete before start() reads it.
        std::ofstream(storePath()) << R"({"runs": 1})";
        ASSERT_TRUE(start());
    }
    std::string screen() const { return Main::_instance->currentScreen()->name(); }
    // A failed script is recorded without stopping the test, so callers still check the state they
    // expect.
    ScenarioResult play(const std::string& script) {
        auto r = runScenario(*driver, script);
        EXPECT_EQ(r.status, 0) << r.errors;
        return r;
    }
};

// Each key stands for the button a player would tap on that screen; where the screen has no
// such button, or it has not slid in yet, the key does nothing.
TEST_F(Keyboard, BackAndEnterPressTheScreensButtonsWhileATapCould) {
    const struct {
        const char* what;
        const char* script;  // from the start menu, ending with the key and the wait after it
        const char* screen;
    } cases[] = {
        {"Enter on the start menu is PLAY", "wait-for PLAY\nkey Enter\nwait 900\n",
         "ModeSelection"},
        {"Escape on the start menu has no back button", "wait-for PLAY\nkey Escape\nwait 900\n",
         "StartScreen"},
        {"Escape leaves the mode selection",
         "wait-for PLAY\npress PLAY\nwait-for back\nkey Escape\nwait 900\n", "StartScreen"},
        {"Enter on the mode selection has no single first button",
         "wait-for PLAY\npress PLAY\nwait-for back\nkey Enter\nwait 900\n", "ModeSelection"},
        {"Escape before the back button slid in",
         "wait-for PLAY\npress PLAY\nwait 810\nkey Escape\nwait 900\n", "ModeSelection"},
        {"Backspace leaves the missions",
         "wait-for MISSIONS\npress MISSIONS\nwait-for back\nkey Backspace\nwait 900\n",
         "StartScreen"},
        {"Escape is the pause button of a match",
         "wait-for PLAY\npress PLAY\nwait-for 5v2 Beginner\npress 5v2 Beginner\nwait-for back\n"
         "key Escape\nwait 1100\n",
         "StartScreen"},
    };
    // The case that waits 810 ms presses Escape just after the menu's 0.8 s slide-out, when the
    // mode selection is current but its back button is still on its way in.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings every case back to the start menu, whatever screen the one before ended on.
        ASSERT_TRUE(driver->restart());
        play(c.script);
        EXPECT_EQ(screen(), c.screen);
    }
}

TEST_F(Keyboard, EnterOnTheGameOverOverlayPlaysAgain) {
    play("wait-for PLAY\npress PLAY\nwait-for 5v2 Beginner\npress 5v2 Beginner\nwait-for back\n");
    ASSERT_NE(Game::_instance, nullptr);
    // The reference is used again after Enter, so the test relies on playing again restarting this
    // same object.
    Game& game = *Game::_instance;
    game.pauseGame(PauseFlag::SelectPosition);
    // Left alone for 8500 ms after the SelectPosition pause, the match reaches Over without being
    // played out.
    driver->wait(7000 + 1500);
    ASSERT_EQ(game.state, MatchState::Over);
    // numGames is static and carries over between matches, so the check is on the increase by one.
    const int games = Game::numGames;
    play("key Enter\nwait 900\n");
    EXPECT_EQ(game.state, MatchState::Play);
    EXPECT_EQ(Game::numGames, games + 1);
    EXPECT_EQ(screen(), "Game");
}

TEST_F(Keyboard, MTogglesTheSoundAsItsButtonDoesAndF11TheFullScreen) {
    play("wait 900\n");
    auto& main = *Main::_instance;
    // The rows build on each other, from sound on and a window: M mutes, m restores, F11 fills the
    // screen with the sound still on, M mutes there, and f11 returns to the window still muted.
    // Letter case makes no difference.
    const struct {
        const char* key;
        int effects;
        bool fullscreen;
    } presses[] = {
        {"M", 0, false}, {"m", 1, false}, {"F11", 1, true}, {"M", 0, true}, {"f11", 0, false}};
    for (const auto& p : presses) {
        SCOPED_TRACE(p.key);
        play(std::string("key ") + p.key + "\n");
        EXPECT_EQ(FXSounds::effectsLevel, p.effects);
        // Exactly one of the two buttons shows at a time: the mute button while effects are on,
        // the unmute button while they are off.
        EXPECT_EQ(main.muteBtn->visible(), p.effects == 1);
        EXPECT_EQ(main.unmuteBtn->visible(), p.effects == 0);
        EXPECT_EQ(driver->platform().fullscreen(), p.fullscreen);
    }
}

TEST_F(Keyboard, AKeyWithNoUseIsALineError) {
    // Run directly, because play() would count the expected status 2 as a failure.
    const auto r = runScenario(*driver, "key Q\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find("line 1: no key \"Q\"; the keys are Escape, Backspace, Enter, M, F11"),
              std::string::npos)
        << r.errors;
}

}  // namespace
}  // namespace training::testing

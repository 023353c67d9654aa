/*
 * Plays the game-over overlay from opening to leaving, with recorded callbacks in place of the
 * match. Results slide in at once, or, for a congratulations record after more than ten games, a
 * picture comes first and holds them back until a tap after three seconds. A button tap sets
 * hideFlag and slides everything out, and only then is restartGame or exit called. Those callbacks
 * release the overlay, so from then on a test may look only at the weak pointer, the recorded
 * calls and the layer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "training/controls/GameOverScreen.h"

namespace training::hud_testing {
namespace {

// Stands in for the match: records the calls and, like the match, takes the emptied overlay
// off its layer and releases it when asked to restart or leave.
class GameOverScreenTest : public HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        addTexture("gameoverheader", 500, 120);
        addTexture("congratulations", 400, 300);
        addTexture("buttonNormal", 300, 90);
        addTexture("buttonOver", 300, 90);
    }

    // Everything that decides the first screen, such as Game::numGames, has to be set before this
    // call, because the picture or the results are there as soon as it returns.
    void open(const GameOverRecord& record) {
        GameOverScreen::MatchCalls match;
        match.showConfetti = [this] { calls.push_back("showConfetti"); };
        match.showBackButton = [this] { calls.push_back("showBackButton"); };
        match.restartGame = [this] {
            calls.push_back("restartGame");
            release();
        };
        match.exit = [this] {
            calls.push_back("exit");
            release();
        };
        overlay = std::make_shared<GameOverScreen>(record, std::move(match));
        watch = overlay;
        RenderEngine::addItem(overlay, RenderEngine::UI);
    }

    // Runs from within the overlay's own restart and exit callbacks as well as directly from
    // tests. It leaves the overlay member null, so nothing may be read through it afterwards.
    void release() {
        RenderEngine::removeItem(overlay);
        overlay.reset();
    }

    std::shared_ptr<GameOverScreen> overlay;
    // Weak, so it does not keep the overlay alive and expired() shows that it was really
    // destroyed.
    std::weak_ptr<GameOverScreen> watch;
    std::vector<std::string> calls;
};

struct EndCase {
    GameOverRecord record;
    int numGames;
    std::string reasonShown, pointsShown;
    bool picture;
};

class GameOverTexts : public GameOverScreenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GameOverTexts, ShowWhyAndHowMany) {
    const EndCase& c = GetParam();
    Game::numGames = c.numGames;
    open(c.record);
    // With the picture up, the result texts do not exist yet; waiting out the lock and tapping
    // creates them, after which both kinds of ending are checked alike.
    if (c.picture) {
        ASSERT_NE(overlay->picture, nullptr);
        EXPECT_EQ(overlay->reasonText, nullptr);
        runSeconds(3);
        tap(320, 400);
    }
    ASSERT_NE(overlay->reasonText, nullptr);
    ASSERT_NE(overlay->pointsText, nullptr);
    EXPECT_EQ(overlay->reasonText->text(), c.reasonShown);
    EXPECT_EQ(overlay->pointsText->text(), c.pointsShown);
    // The tap only starts the picture's fade, so the pointer is still set at this moment.
    EXPECT_EQ(overlay->picture != nullptr, c.picture);
    EXPECT_EQ(playsOf("HighscoreSnd").size(), c.picture ? 1u : 0u);
    EXPECT_EQ(calls,
              c.picture ? std::vector<std::string>{"showConfetti"} : std::vector<std::string>{});
}

// The picture needs both conditions: congratulations with 10 games shows none and with 11 it does,
// while 40 games with another result do not help. The full stop is added whatever the reason ends
// with, hence "OUT!.".
INSTANTIATE_TEST_SUITE_P(
    Ends, GameOverTexts,
    ::testing::Values(
        EndCase{{"WRONG POSITION", 120, "dobetter"}, 3, "WRONG POSITION.", "Points 120", false},
        EndCase{{"TIME OVER", 0, "goodjob"}, 40, "TIME OVER.", "Points 0", false},
        EndCase{
            {"YOUR TIME RAN OUT!", 35, "dobetter"}, 11, "YOUR TIME RAN OUT!.", "Points 35", false},
        EndCase{{"BALL INTERCEPTED", 900, "congratulations"},
                10,
                "BALL INTERCEPTED.",
                "Points 900",
                false},
        EndCase{{"BALL LOST", 1500, "congratulations"}, 11, "BALL LOST.", "Points 1500", true}));

TEST_F(GameOverScreenTest, ResultsStackAndSlideIntoPlace) {
    open({"BALL LOST", 70, "dobetter"});
    const auto& o = *overlay;
    ASSERT_EQ(o.numChildren(), 5);
    EXPECT_EQ(o.getChildAt(0), o.header);
    EXPECT_EQ(o.getChildAt(1), o.reasonText);
    EXPECT_EQ(o.getChildAt(2), o.pointsText);
    EXPECT_EQ(o.getChildAt(3), o.playAgainBtn);
    EXPECT_EQ(o.getChildAt(4), o.mainMenuBtn);

    EXPECT_EQ(o.header->x(), 70);  // (640 - 500) / 2
    EXPECT_EQ(o.header->y(), -250);
    // A box 520 wide centred on the 640 canvas: (640 - 520) / 2 = 60.
    EXPECT_EQ(o.reasonText->x(), 60);
    EXPECT_EQ(o.reasonText->y(), 390);
    EXPECT_EQ(o.pointsText->x(), 60);
    EXPECT_EQ(o.pointsText->y(), 450);
    for (const auto& text : {o.reasonText, o.pointsText}) {
        EXPECT_EQ(text->fontName(), "BorisBlackBloxx");
        EXPECT_EQ(text->color(), 0xFFFFFFu);
        EXPECT_EQ(text->boxWidth(), 520);
        EXPECT_EQ(text->boxHeight(), 50);
        EXPECT_EQ(text->hAlign(), engine::HAlign::Center);
        EXPECT_FALSE(text->touchable());
        EXPECT_EQ(text->alpha(), 0);
    }
    EXPECT_EQ(o.reasonText->fontSize(), 36);
    EXPECT_EQ(o.pointsText->fontSize(), 32);
    EXPECT_EQ(*o.playAgainBtn->labelText(), "PLAY AGAIN");
    EXPECT_EQ(*o.mainMenuBtn->labelText(), "MAIN MENU");
    // The buttons start off either side of the canvas, PLAY AGAIN on the left and MAIN MENU on the
    // right, and meet at x 320.
    EXPECT_EQ(o.playAgainBtn->x(), -310);
    EXPECT_EQ(o.playAgainBtn->y(), 600);
    EXPECT_EQ(o.mainMenuBtn->x(), 2000);
    EXPECT_EQ(o.mainMenuBtn->y(), 704);

    runSeconds(0.8);
    EXPECT_NEAR(o.header->y(), 100, 1e-3);
    EXPECT_NEAR(o.playAgainBtn->x(), 320, 1e-3);
    EXPECT_NEAR(o.mainMenuBtn->x(), 320, 1e-3);
    // Default easing 1 - (1 - t)^2: the reason is at t 0.8, the points at t 2/3.
    EXPECT_NEAR(o.reasonText->alpha(), 0.96, 1e-4);
    EXPECT_NEAR(o.pointsText->alpha(), 1 - 1.0 / 9, 1e-4);
    // 1.2 s in all, by which time both text fades have run out.
    runSeconds(0.4);
    EXPECT_NEAR(o.reasonText->alpha(), 1, 1e-6);
    EXPECT_NEAR(o.pointsText->alpha(), 1, 1e-4);
}

TEST_F(GameOverScreenTest, PictureIgnoresTapsForThreeSeconds) {
    Game::numGames = 11;
    open({"BALL LOST", 1500, "congratulations"});
    const auto picture = overlay->picture;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(overlay->numChildren(), 2);
    EXPECT_EQ(picture->x(), 125);  // centred, plus 5
    EXPECT_EQ(picture->y(), 250);
    EXPECT_EQ(picture->alpha(), 0);
    EXPECT_FALSE(overlay->canHide);
    EXPECT_EQ(playsOf("HighscoreSnd"), std::vector<double>{0.5});

    runSeconds(0.3);
    // Fading in over 0.6 s, 1 - (1 - t)^2.
    EXPECT_NEAR(picture->alpha(), 0.75, 1e-4);
    // This tap at 0.3 s and the next at 2.8 s both fall within the lock and must be dropped, not
    // remembered for later.
    tap(320, 400);
    runSeconds(2.5);
    tap(320, 400);
    EXPECT_EQ(overlay->reasonText, nullptr);
    EXPECT_FALSE(overlay->canHide);

    // Measures what is left from the clock and adds one step of 1/60 s, so that rounding in the
    // earlier steps cannot leave the time just short of the unlock.
    runSeconds(3.0 - nowMs() / 1000 + 1.0 / 60);
    EXPECT_TRUE(overlay->canHide);
    tap(320, 400);
    ASSERT_NE(overlay->reasonText, nullptr);
    // The five children of a plain result plus the picture, which stays at index 1, beneath the
    // texts and buttons, while it fades.
    EXPECT_EQ(overlay->numChildren(), 6);
    EXPECT_EQ(overlay->getChildAt(1), picture);

    // It fades away with 1 - ... t^2 while the results come in, and takes no more taps.
    runSeconds(0.3);
    // Halfway through 0.6 s this gives 1 - 0.5^2 = 0.75; an ease-out fade would already be down to
    // 0.25.
    EXPECT_NEAR(picture->alpha(), 0.75, 0.03);
    const auto reason = overlay->reasonText;
    tap(320, 400);
    // The same object as before the tap, so the results were not built a second time.
    EXPECT_EQ(overlay->reasonText, reason);
    runSeconds(0.4);
    EXPECT_EQ(picture->alpha(), 0);
    EXPECT_EQ(calls, std::vector<std::string>{"showConfetti"});
}

// Both lists hold the whole record of calls so far, so afterSlide repeats what rightAway already
// had.
struct ChoiceCase {
    const char* label;
    float y;
    std::vector<std::string> rightAway, afterSlide;
};

class GameOverChoice : public GameOverScreenTest,
                       public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(GameOverChoice, CallsTheMatchBackOnceTheOverlayHasLeft) {
    const ChoiceCase& c = GetParam();
    open({"BALL INTERCEPTED", 40, "dobetter"});
    runSeconds(0.8);
    tap(320, c.y);
    // The callback that releases the overlay must not have run yet; the checks below read through
    // this pointer.
    ASSERT_TRUE(overlay);
    EXPECT_EQ(playsOf("btnSnd").size(), 1u);
    EXPECT_EQ(calls, c.rightAway);
    // Only the exit case makes no call at the tap itself, so an empty list tells the two choices
    // apart.
    EXPECT_EQ(overlay->hideFlag,
              c.rightAway.empty() ? GameOverScreen::Choice::Exit : GameOverScreen::Choice::Restart);

    runSeconds(0.4);
    EXPECT_EQ(calls, c.rightAway);
    // The buttons carry on across the canvas: PLAY AGAIN came from the left and leaves to the
    // right, MAIN MENU the other way round.
    EXPECT_GT(overlay->playAgainBtn->x(), 320);
    EXPECT_LT(overlay->mainMenuBtn->x(), 320);
    EXPECT_LT(overlay->header->y(), 100);
    EXPECT_EQ(overlay->reasonText->alpha(), 0);

    // Completes the 0.8 s slide, at whose end the match is called.
    runSeconds(0.4);
    EXPECT_EQ(calls, c.afterSlide);
    // Emptied by itself, then taken off its layer and released by the match.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(layer(RenderEngine::UI).numChildren(), 0);
    // Extra time to show that the callback does not come a second time.
    runSeconds(1);
    EXPECT_EQ(calls, c.afterSlide);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GameOverChoice,
                         ::testing::Values(ChoiceCase{"PLAY AGAIN",
                                                      600,
                                                      {"showBackButton"},
                                                      {"showBackButton", "restartGame"}},
                                           ChoiceCase{"MAIN MENU", 704, {}, {"exit"}}));

TEST_F(GameOverScreenTest, ALaterChoiceWhileLeavingIsTheOneThatCounts) {
    open({"TIME OVER", 300, "goodjob"});
    runSeconds(0.8);
    tap(320, 600);  // PLAY AGAIN
    runSeconds(0.2);
    const auto mainMenu = overlay->mainMenuBtn;
    // The button is already moving, so the tap has to follow its current x rather than aim at 320.
    tap(mainMenu->x(), 704);
    EXPECT_EQ(overlay->hideFlag, GameOverScreen::Choice::Exit);
    EXPECT_EQ(playsOf("btnSnd").size(), 2u);
    // The second slide starts from where the button stood and lasts its full 0.8 s.
    runSeconds(0.7);
    // It is 0.9 s after the first tap. The first slide would have ended at 0.8 s, so a missing
    // restartGame shows it was replaced; the second ends at 0.2 + 0.8 = 1.0 s.
    EXPECT_EQ(calls, std::vector<std::string>{"showBackButton"});
    runSeconds(0.2);
    EXPECT_EQ(calls, (std::vector<std::string>{"showBackButton", "exit"}));
    runSeconds(1);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(GameOverScreenTest, ButtonsTakeTapsWhileTheySlideIn) {
    open({"BALL LOST", 10, "dobetter"});
    runSeconds(0.3);
    const auto playAgain = overlay->playAgainBtn;
    // Aims at where the button is 0.3 s into its slide; only x changes on the way, so y is already
    // 600.
    tap(playAgain->x(), 600);
    EXPECT_EQ(overlay->hideFlag, GameOverScreen::Choice::Restart);
}

struct DisposeCase {
    const char* name;
    GameOverRecord record;
    int numGames;
    double afterSeconds;
};

class GameOverDispose : public GameOverScreenTest,
                        public ::testing::WithParamInterface<DisposeCase> {};

TEST_P(GameOverDispose, LeavesNothingRunning) {
    const DisposeCase& c = GetParam();
    // Counts are taken before opening and compared later, so whatever the fixture itself keeps
    // running does not matter.
    const std::size_t jugglerBefore = juggler().size();
    const std::size_t timersBefore = timers().size();
    Game::numGames = c.numGames;
    open(c.record);
    runSeconds(c.afterSeconds);
    // Parts that this case never created are null and give weak pointers that count as expired
    // from the start, so one list serves all the cases.
    std::vector<std::weak_ptr<engine::DisplayObject>> items{
        overlay->header,     overlay->picture,      overlay->reasonText,
        overlay->pointsText, overlay->playAgainBtn, overlay->mainMenuBtn};
    overlay->disposeMe();
    EXPECT_EQ(overlay->numChildren(), 0);
    EXPECT_EQ(juggler().size(), jugglerBefore);
    EXPECT_EQ(timers().size(), timersBefore);
    release();
    EXPECT_TRUE(watch.expired());
    for (const auto& item : items) EXPECT_TRUE(item.expired());
    EXPECT_EQ(layer(RenderEngine::UI).numChildren(), 0);
    // Long enough for the three-second lock or any slide to have finished, followed by taps where
    // the picture and PLAY AGAIN would have been.
    runSeconds(4);
    tap(320, 400);
    tap(320, 600);
    // The picture cases made their one showConfetti call before disposal; nothing may be added
    // after it.
    EXPECT_EQ(calls.size(), c.numGames > 10 ? 1u : 0u);
}

// Three different states: slides under way, the lock timer still pending, and the lock over with
// the picture waiting for a tap.
INSTANTIATE_TEST_SUITE_P(
    Moments, GameOverDispose,
    ::testing::Values(DisposeCase{"ResultsSlidingIn", {"BALL LOST", 5, "dobetter"}, 0, 0.2},
                      DisposeCase{"PictureLocked", {"BALL LOST", 5, "congratulations"}, 12, 1},
                      DisposeCase{"PictureWaiting", {"BALL LOST", 5, "congratulations"}, 12, 3.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameOverScreenTest, AnOverlayDroppedWithoutDisposeCancelsItsTimerAndTweens) {
    const std::size_t jugglerBefore = juggler().size();
    const std::size_t timersBefore = timers().size();
    Game::numGames = 20;
    open({"BALL LOST", 5, "congratulations"});
    // No disposeMe came first, so destruction alone has to cancel the pending lock timer and the
    // picture's fade.
    release();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(juggler().size(), jugglerBefore);
    EXPECT_EQ(timers().size(), timersBefore);
    // Passes the moment the lock would have ended; a timer left behind would fire here with its
    // overlay gone.
    runSeconds(4);
}

}  // namespace
}  // namespace training::hud_testing

// The end of a match: best scores, the overlay's choices, restarting and leaving.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/training/app/ScenarioRunner.h"
#include "tests/training/game/MatchFixture.h"
#include "training/Achievements.h"
#include "training/RenderEngine.h"
#include "training/SaveLoadGame.h"
#include "training/controls/AchievementItem.h"
#include "training/controls/GameOverScreen.h"
#include "training/effects/Confetti.h"

namespace training::testing {
namespace {

class MatchEnd : public MatchFixture {
  protected:
    // Ends the running match the way an unanswered decision does.
    void runOutOfTime() {
        game().pauseGame(PauseFlag::SelectPosition);
        waitMs(static_cast<double>(game().clocks.allowedTime) * 1000 + 100);
        ASSERT_EQ(game().state, MatchState::Over);
    }
    // Plays on until the match stands for this decision (a Classic one).
    void toDecision(PauseFlag flag) {
        for (int i = 0; i < 60 * 20 && !(game().paused && game().pauseFlag == flag); ++i) {
            driver->steps(1);
        }
        ASSERT_TRUE(game().paused && game().pauseFlag == flag) << "no " << nameOf(flag);
    }
    // Presses the button once it has come into view.
    bool pressWhenShown(const std::string& label) {
        for (int i = 0; i < 120; ++i) {
            const nlohmann::json d = driver->dump();
            const nlohmann::json* b = findButton(d, label);
            if (b != nullptr && b->at("x").get<double>() > 40 && b->at("x").get<double>() < 600) {
                std::string error;
                const bool pressed = driver->press(label, &error);
                EXPECT_TRUE(pressed) << error;
                return pressed;
            }
            driver->steps(1);
        }
        ADD_FAILURE() << "no button " << label << " came into view";
        return false;
    }
    std::string screen() const { return Main::_instance->currentScreen()->name(); }
};

// The points a match ends with are the points everywhere: the running score, the overlay's
// "Points N", the best score saved and on disk. A mission earned by the end itself (a first
// ball lost, a Blitz match without a mistake) counts its 200 in all of them, and its
// "achievement" event is out before the overlay shows.
TEST_F(MatchEnd, TheFinalScoreIsTheOneShownSavedAndRunning) {
    const struct {
        const char* what;
        const char* mode;
        const char* reason;
        bool mission;  // the end earns one
        std::function<void()> play;
    } cases[] = {
        {"points in play, then the time runs out", "3v1", "YOUR TIME RAN OUT!", false,
         [this] {
             toDecision(PauseFlag::SelectPlayer);
             std::string error;
             ASSERT_TRUE(driver->tapFigure(0, &error)) << error;
             ASSERT_GT(game().score, 0) << "no points before the end";
             runOutOfTime();
         }},
        {"the first ball lost", "3v1", "BALL LOST", true,
         [this] {
             toDecision(PauseFlag::SelectPlayer);
             driver->tap(600, 480);  // empty grass: a pass to nobody
             for (int i = 0; i < 60 * 3 && game().state == MatchState::Play; ++i) driver->steps(1);
         }},
        {"a Blitz match without a mistake", "3v1Blitz", "TIME OVER", true,
         [this] {
             holdTheBall();
             waitMs(500);
             game().clocks.tfm_timer->reduceTime(40000);
             driver->steps(2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        driver.reset();
        std::filesystem::remove(storePath());
        ASSERT_TRUE(open(c.mode));
        driver->dump();  // forget the start's events
        c.play();
        ASSERT_EQ(game().state, MatchState::Over);
        EXPECT_EQ(game().hud.gameOverScreen->data().reason, c.reason);
        const int score = game().score;
        const nlohmann::json d = driver->dump();
        EXPECT_EQ(game().hud.gameOverScreen->data().score, score);
        EXPECT_TRUE(hasText(d, "Points " + std::to_string(score)));
        EXPECT_EQ(Main::_instance->score_tb->text(), std::to_string(score));
        EXPECT_EQ(SaveLoadGame::value(c.mode), score);
        EXPECT_EQ(d.at("store").value(c.mode, -1), score);
        bool earned = false;
        for (const auto& a : d.at("analytics")) earned |= a.at("event") == "achievement";
        EXPECT_EQ(earned, c.mission);
        if (c.mission) {
            EXPECT_GE(score, 200);
        }
        // And the points stay as shown while the overlay waits.
        waitMs(3000);
        EXPECT_EQ(game().score, score);
        EXPECT_EQ(Main::_instance->score_tb->text(), std::to_string(score));
    }
}

TEST_F(MatchEnd, ANewBestScoreIsStoredAndShownOnTheModeButton) {
    ASSERT_TRUE(open("5v2"));
    game().addScore(1234);
    runOutOfTime();
    EXPECT_EQ(game().hud.gameOverScreen->data().emotion, "congratulations");
    EXPECT_EQ(SaveLoadGame::value("5v2"), 1234);
    // Ten matches or fewer: the results at once, no picture, no confetti.
    EXPECT_FALSE(game().hud.gameOverScreen->picture);
    EXPECT_FALSE(game().hud.confetti);
    ASSERT_TRUE(pressWhenShown("MAIN MENU"));
    waitMs(900);
    EXPECT_EQ(screen(), "StartScreen");
    waitMs(900);
    ASSERT_TRUE(pressWhenShown("PLAY"));
    waitMs(1200);
    ASSERT_EQ(screen(), "ModeSelection");
    EXPECT_TRUE(hasText(driver->dump(), "1234"));
}

TEST_F(MatchEnd, AnEqualScoreIsNoNewBest) {
    ASSERT_TRUE(open("5v2"));
    SaveLoadGame::writeParameter("5v2", 300);
    game().addScore(300);
    runOutOfTime();
    EXPECT_EQ(game().hud.gameOverScreen->data().emotion, "dobetter");
    EXPECT_EQ(SaveLoadGame::value("5v2"), 300);
}

TEST_F(MatchEnd, PlayAgainRestartsOnCornersOneTwoThree) {
    ASSERT_TRUE(open("3v1"));
    Game& g = game();
    g.addScore(150);
    g.passCnt = 4;
    runOutOfTime();
    ASSERT_TRUE(pressWhenShown("PLAY AGAIN"));
    waitMs(850);
    EXPECT_EQ(g.state, MatchState::Play);
    EXPECT_FALSE(g.paused);
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.passCnt, 0);
    EXPECT_EQ(g.mistakesCnt, 0);
    EXPECT_DOUBLE_EQ(g.clocks.allowedTime, 7.5);
    EXPECT_EQ(g.hud.gameOverScreen, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(figure(i).myCorner, i + 1) << i;
    EXPECT_EQ(idOf(g.playerWithBall), 0);
    // Only the new holder has the ball.
    EXPECT_TRUE(figure(0).haveBall);
    EXPECT_FALSE(figure(1).haveBall);
    EXPECT_FALSE(figure(2).haveBall);
    EXPECT_EQ(Game::numGames, 2);
    EXPECT_EQ(SaveLoadGame::value("numGames"), 2);
    // The first decision after the restart has 7 seconds again.
    g.pauseGame(PauseFlag::SelectPosition);
    EXPECT_DOUBLE_EQ(g.clocks.allowedTime, 7.0);
}

// A Classic match that ends with a designated pass intercepted: the deflection comes to rest
// while the match is over, and the restarted match must not take it for a pass that arrived
// (a pass counted, and maybe a decision, before anyone has played).
TEST_F(MatchEnd, PlayAgainAfterAnInterceptionCountsNoPassAtOnce) {
    for (const char* mode : {"3v1", "5v2"}) {
        ASSERT_TRUE(open(mode)) << mode;
        holdTheBall();
        Game& g = game();
        g.setBallInPlayer(g.myPlayer);
        g.selectedPlayer = g.rightPlayer(*g.myPlayer);
        for (int i = 0; i < 120 && g.ball->state != BallState::Kicked; ++i) driver->steps(1);
        ASSERT_EQ(g.ball->state, BallState::Kicked) << mode;
        // A defender standing still halfway along the flight.
        const engine::Point from = g.ball->startPosition, to = g.ball->targetPosition;
        for (auto& d : g.inPlayers) {
            d->position = d->targetPosition = {(from.x + to.x) / 2, (from.y + to.y) / 2};
            d->reactionCnt = 1000;
        }
        for (int i = 0; i < 60 && g.state != MatchState::Over; ++i) driver->steps(1);
        ASSERT_EQ(g.state, MatchState::Over) << mode;
        ASSERT_EQ(g.hud.gameOverScreen->data().reason, "BALL INTERCEPTED") << mode;
        ASSERT_TRUE(pressWhenShown("PLAY AGAIN")) << mode;
        waitMs(850);
        driver->steps(2);
        ASSERT_EQ(g.state, MatchState::Play) << mode;
        EXPECT_EQ(g.passCnt, 0) << mode;
        EXPECT_FALSE(g.paused) << mode << " paused for " << nameOf(g.pauseFlag);
    }
}

// The end comes while a team-mate's pass starts (the ball sliding to its foot): after PLAY
// AGAIN the ball stays at the new holder's feet instead of sliding on to the old kick point.
TEST_F(MatchEnd, PlayAgainAfterAnEndDuringAPassStartKeepsTheBallAtTheHoldersFeet) {
    ASSERT_TRUE(open("5v2"));
    Game& g = game();
    for (int i = 0; i < 120 && g.ball->state != BallState::Prepare; ++i) driver->steps(1);
    ASSERT_EQ(g.ball->state, BallState::Prepare);
    ASSERT_NE(idOf(g.playerWithBall), 0);
    runOutOfTime();
    ASSERT_TRUE(pressWhenShown("PLAY AGAIN"));
    waitMs(800);
    holdTheBall();
    for (int i = 0; i < 60 && g.state != MatchState::Play; ++i) driver->steps(1);
    ASSERT_EQ(g.state, MatchState::Play);
    ASSERT_EQ(idOf(g.playerWithBall), 0);
    const engine::Point placed = g.ball->position;
    driver->steps(20);
    EXPECT_LT(distance(g.ball->position, placed), 1) << "the ball slid away from its holder";
}

TEST_F(MatchEnd, PlayAgainInBlitzStartsTheClockAgain) {
    ASSERT_TRUE(open("3v1Blitz"));
    holdTheBall();
    Game& g = game();
    g.clocks.tfm_timer->reduceTime(40000);
    driver->steps(2);
    ASSERT_EQ(g.state, MatchState::Over);
    ASSERT_TRUE(pressWhenShown("PLAY AGAIN"));
    waitMs(850);
    driver->steps(1);
    EXPECT_EQ(g.state, MatchState::Play);
    EXPECT_GT(g.clocks.tfm_timer->timeLeft, 39000);
    EXPECT_EQ(g.clocks.timerTb->text().substr(0, 2), "39");
}

TEST_F(MatchEnd, MainMenuLeadsToTheStartScreen) {
    ASSERT_TRUE(open("5v2Blitz"));
    game().clocks.tfm_timer->reduceTime(40000);
    driver->steps(2);
    ASSERT_TRUE(pressWhenShown("MAIN MENU"));
    waitMs(850);
    EXPECT_EQ(screen(), "StartScreen");
    EXPECT_EQ(Game::_instance, nullptr);
}

TEST_F(MatchEnd, TheBackButtonLeavesAfterOneSecond) {
    ASSERT_TRUE(open("5v2"));
    waitMs(700);
    std::string error;
    driver->dump();  // forget the sounds so far
    ASSERT_TRUE(driver->back(&error)) << error;
    EXPECT_TRUE(game().paused);
    EXPECT_EQ(game().pauseFlag, PauseFlag::Exit);
    // A second press while leaving, on the button as it starts to slide away, does nothing.
    waitMs(50);
    EXPECT_TRUE(driver->back(&error)) << error;
    waitMs(750);
    EXPECT_EQ(screen(), "Game");
    int clicks = 0;
    const auto sounds = driver->dump()["sounds"];
    for (const auto& s : sounds) clicks += s["id"] == "btnSnd";
    EXPECT_EQ(clicks, 1);
    waitMs(300);
    EXPECT_EQ(screen(), "StartScreen");
}

TEST_F(MatchEnd, CongratulationsAndConfettiAfterMoreThanTenMatches) {
    ASSERT_TRUE(open("5v2"));
    Game::numGames = 11;
    game().addScore(500);
    runOutOfTime();
    Game& g = game();
    ASSERT_TRUE(g.hud.gameOverScreen->picture);
    ASSERT_TRUE(g.hud.confetti);
    EXPECT_TRUE(g.hud.confetti->running());
    EXPECT_EQ(RenderEngine::layerOf(*g.hud.confetti), RenderEngine::TUTORIAL);
    // It stops dropping papers two seconds after it began.
    waitMs(1700);
    EXPECT_TRUE(g.hud.confetti->running());
    waitMs(400);
    EXPECT_FALSE(g.hud.confetti->running());
}

TEST_F(MatchEnd, OneBannerAtATime) {
    ASSERT_TRUE(open("5v2"));
    Game& g = game();
    g.pauseGame(PauseFlag::Exit);  // nothing else earns a mission meanwhile
    g.score = 9950;
    // "Enduring" is earned; its 200 points make "Professional Player" too, without a banner.
    const int enduring = Achievements::gameEvent({GameEventType::Time, 120001});
    ASSERT_EQ(enduring, 2);
    g.showAchievement(enduring);
    EXPECT_EQ(g.score, 10150);
    EXPECT_TRUE(Achievements::list[6].done);
    int banners = 0;
    std::function<void(const engine::Sprite&)> count = [&](const engine::Sprite& sprite) {
        for (const auto& child : sprite.children()) {
            banners += dynamic_cast<AchievementItem*>(child.get()) != nullptr;
            if (const auto* inner = dynamic_cast<const engine::Sprite*>(child.get())) count(*inner);
        }
    };
    count(*RenderEngine::layers[RenderEngine::UI]);
    EXPECT_EQ(banners, 1);
    // It slides in, stays three seconds and goes.
    waitMs(600 + 3000 + 700);
    EXPECT_EQ(g.hud.achievementItem, nullptr);
}

}  // namespace
}  // namespace training::testing

// Taps and points, the two clocks, and the Blitz faults, in a running match.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/training/game/MatchFixture.h"
#include "training/Achievements.h"
#include "training/SaveLoadGame.h"
#include "training/controls/FootballTimer.h"
#include "training/controls/GameOverScreen.h"

namespace training::testing {
namespace {

class MatchPlay : public MatchFixture {};

TEST_F(MatchPlay, ClassicDecisionTimesShrinkToTwoSeconds) {
    ASSERT_TRUE(open("5v2"));
    Game& g = game();
    std::vector<double> times;
    for (int i = 0; i < 12; ++i) {
        g.pauseGame(i % 2 == 0 ? PauseFlag::SelectPlayer : PauseFlag::SelectPosition);
        times.push_back(g.clocks.allowedTime);
        EXPECT_EQ(g.clocks.total_time, static_cast<int>(g.clocks.allowedTime * 1000));
        g.unpauseGame();
    }
    EXPECT_EQ(times,
              (std::vector<double>{7.0, 6.5, 6.0, 5.5, 5.0, 4.5, 4.0, 3.5, 3.0, 2.5, 2.0, 2.0}));
    // Other pauses start no countdown.
    g.pauseGame(PauseFlag::GameOver);
    EXPECT_DOUBLE_EQ(g.clocks.allowedTime, 2.0);
}

TEST_F(MatchPlay, BlitzPausesStartNoCountdown) {
    ASSERT_TRUE(open("5v2Blitz"));
    game().pauseGame(PauseFlag::SelectPosition);
    EXPECT_DOUBLE_EQ(game().clocks.allowedTime, 7.5);
    EXPECT_TRUE(driver::matchDump(game())["timeLeft"].is_null());
}

TEST_F(MatchPlay, NoTapInADecisionPauseEndsTheMatch) {
    ASSERT_TRUE(open("5v2"));
    Game& g = game();
    g.pauseGame(PauseFlag::SelectPosition);
    waitMs(6900);
    EXPECT_EQ(g.state, MatchState::Play);
    EXPECT_NEAR(driver::matchDump(g)["timeLeft"].get<int>(), 100, 20);
    EXPECT_NEAR(g.clocks.timer->alpha(), 1, 1e-6);
    waitMs(150);
    EXPECT_EQ(g.state, MatchState::Over);
    ASSERT_TRUE(g.hud.gameOverScreen);
    EXPECT_EQ(g.hud.gameOverScreen->data().reason, "YOUR TIME RAN OUT!");
    EXPECT_EQ(g.hud.gameOverScreen->data().emotion, "dobetter");
    // The widget fades out as the overlay comes.
    waitMs(300);
    EXPECT_NEAR(g.clocks.timer->alpha(), 0, 1e-6);
}

// However a position decision ends, its clock leaves the screen; a wrong position ends the
// match without an unpause, and the clock stayed frozen behind the game-over header.
TEST_F(MatchPlay, TheDecisionClockLeavesWheneverAPositionDecisionEnds) {
    struct Case {
        const char* ending;
        double dx, dy;  // the tap, from the user's figure
        MatchState state;
    };
    const Case cases[] = {
        {"a position close by", 0, -60, MatchState::Play},
        {"a wrong position", 0, -345, MatchState::Over},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(open("5v2")) << c.ending;
        holdTheBall();
        Game& g = game();
        waitMs(500);
        g.pauseGame(PauseFlag::SelectPosition);
        waitMs(1000);
        ASSERT_NEAR(g.clocks.timer->alpha(), 1, 1e-6) << c.ending;
        g.touchDown({g.myPlayer->x() + static_cast<float>(c.dx),
                     g.myPlayer->y() + static_cast<float>(c.dy)});
        EXPECT_EQ(g.state, c.state) << c.ending;
        waitMs(300);
        EXPECT_NEAR(g.clocks.timer->alpha(), 0, 1e-6) << c.ending;
    }
}

TEST_F(MatchPlay, MoveOrdersAreAcceptedOnceASecond) {
    ASSERT_TRUE(open("3v1"));
    holdTheBall();
    Game& g = game();
    const engine::Point tap{450, 700};  // the bottom-right quadrant, corner 3
    waitMs(1000);
    g.touchDown(tap);
    EXPECT_EQ(g.score, 50);
    EXPECT_EQ(g.myPlayer->myCorner, 3);
    EXPECT_TRUE(g.moved);
    waitMs(600);
    g.touchDown({450, 250});
    EXPECT_EQ(g.score, 50);
    EXPECT_EQ(g.myPlayer->myCorner, 3);
    waitMs(400);
    g.touchDown({450, 250});
    EXPECT_EQ(g.score, 100);
    EXPECT_EQ(g.myPlayer->myCorner, 2);
}

TEST_F(MatchPlay, ARefusedCornerMoveStillCountsAndScores) {
    ASSERT_TRUE(open("3v1"));
    holdTheBall();
    Game& g = game();
    waitMs(1000);
    g.passCnt = 3;
    g.moved = false;
    const auto before = Particles::particle.size();
    g.touchDown({150, 750});  // corner 4: the diagonal of the user's corner 2
    EXPECT_EQ(g.myPlayer->myCorner, 2);
    EXPECT_TRUE(g.moved);
    EXPECT_EQ(g.score, 80);
    const auto texts = textsSince(before);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "+80");
    EXPECT_EQ(texts[0].color, MatchRules::GOLD);
    // Defenders calm down: the order took 50 off their anger.
    EXPECT_EQ(defender(0).anger, 0);
}

TEST_F(MatchPlay, FarPositionCostsThreeSecondsInBlitz) {
    ASSERT_TRUE(open("5v2Blitz"));
    holdTheBall();
    Game& g = game();
    waitMs(1000);
    const engine::Point me{g.myPlayer->x(), g.myPlayer->y()};
    const engine::Point target = g.myPlayer->targetPosition;
    const int budget = g.clocks.tfm_timer->total_time;
    const auto before = Particles::particle.size();
    g.touchDown({me.x - 341, me.y});
    EXPECT_EQ(g.clocks.tfm_timer->total_time, budget - 3000);
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.myPlayer->targetPosition, target);
    EXPECT_EQ(g.state, MatchState::Play);
    const auto texts = textsSince(before);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "-3sec");
    EXPECT_EQ(texts[0].color, MatchRules::RED);
    // The refused order still holds back the next one for a second.
    waitMs(900);
    g.touchDown({me.x - 100, me.y});
    EXPECT_EQ(g.score, 0);
    waitMs(120);
    g.touchDown({me.x - 100, me.y});
    EXPECT_EQ(g.score, 50);
}

TEST_F(MatchPlay, FarPositionEndsAClassicMatch) {
    ASSERT_TRUE(open("5v2"));
    holdTheBall();
    Game& g = game();
    waitMs(1000);
    const engine::Point me{g.myPlayer->x(), g.myPlayer->y()};
    g.touchDown({me.x, me.y - 345});
    EXPECT_EQ(g.state, MatchState::Over);
    ASSERT_TRUE(g.hud.gameOverScreen);
    EXPECT_EQ(g.hud.gameOverScreen->data().reason, "WRONG POSITION");
    EXPECT_TRUE(g.setup.gameOverCircle->visible());
    EXPECT_NEAR(g.setup.gameOverCircle->x() + g.setup.gameOverCircle->width() / 2, me.x, 1e-3);
    EXPECT_NEAR(g.setup.gameOverCircle->y() + g.setup.gameOverCircle->height() / 2, me.y, 1e-3);
    // Taps do nothing more once the match is over.
    const int score = g.score;
    g.touchDown({me.x, me.y - 10});
    EXPECT_EQ(g.score, score);
}

TEST_F(MatchPlay, BestReceiverBetweenTwoDefendersEarnsAllThreeAwards) {
    ASSERT_TRUE(open("5v2"));
    Game& g = game();
    // The user's figure at the bottom holds the ball; figure 0 straight above it is the most
    // open, with one defender on each side of the line.
    Player& me = *g.myPlayer;
    me.position = me.targetPosition = {320, 720};
    g.playerWithBall = g.myPlayer;
    g.ball->position = {320, 720};
    const engine::Point spots[5] = {{320, 240}, {320, 720}, {80, 480}, {560, 480}, {200, 540}};
    for (int i = 0; i < 5; ++i) {
        if (i == 1) continue;
        figure(i).position = figure(i).targetPosition = spots[i];
        figure(i).state = PlayerState::Wait;
    }
    figure(0).data["angle"] = 270.0;
    defender(0).position = {200, 480};
    defender(1).position = {440, 480};
    g.passCnt = 2;
    g.pauseGame(PauseFlag::SelectPlayer);
    const auto before = Particles::particle.size();
    const int score = g.score;
    g.touchDown({320, 240});
    EXPECT_EQ(idOf(g.selectedPlayer), 0);
    EXPECT_EQ(g.score - score, 120 + 70 + 500);
    const auto texts = textsSince(before);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "+120");
    EXPECT_EQ(texts[1].text, "+70");
    EXPECT_EQ(texts[1].color, MatchRules::GREEN);
    EXPECT_EQ(texts[2].text, "+500");
    EXPECT_EQ(texts[2].color, MatchRules::GREEN);
    EXPECT_DOUBLE_EQ(texts[1].y, texts[2].y);
    EXPECT_DOUBLE_EQ(texts[0].y - 40, texts[1].y);
    EXPECT_FALSE(g.paused);
    bool applause = false;
    const auto sounds = driver->dump()["sounds"];
    for (const auto& s : sounds) {
        applause |= s["id"] == "ApplauseSnd" && s["volume"].get<double>() == 0.8;
    }
    EXPECT_TRUE(applause);
}

TEST_F(MatchPlay, APassIntoEmptySpaceIsABallLost) {
    ASSERT_TRUE(open("3v1"));
    Game& g = game();
    // Team-mates pass among themselves until the idle rule sends the ball to the user.
    for (int i = 0; i < 60 * 30 && g.pauseFlag != PauseFlag::SelectPlayer; ++i) {
        if (g.paused && g.pauseFlag == PauseFlag::SelectPosition) g.unpauseGame();
        g.notMovedCnt = std::max(g.notMovedCnt, 2);
        driver->steps(1);
    }
    ASSERT_EQ(g.pauseFlag, PauseFlag::SelectPlayer);
    // The defender far away, so the lost pass is not intercepted first.
    defender(0).position = defender(0).targetPosition = {320, 2000};
    defender(0).reactionCnt = 100000;
    g.touchDown(g.startPoint);  // far from both team-mates' corners
    ASSERT_TRUE(g.isPhantom(g.selectedPlayer));
    waitMs(2500);
    EXPECT_EQ(g.state, MatchState::Over);
    ASSERT_TRUE(g.hud.gameOverScreen);
    EXPECT_EQ(g.hud.gameOverScreen->data().reason, "BALL LOST");
    EXPECT_EQ(g.mistakesCnt, 1);
    EXPECT_TRUE(Achievements::list[1].done);
}

TEST_F(MatchPlay, BlitzQuickChoiceDesignatesAndScoresEveryTap) {
    ASSERT_TRUE(open("3v1Blitz"));
    Game& g = game();
    g.setBallInPlayer(g.myPlayer);
    g.passCnt = 1;
    const engine::Point mate = figure(1).targetPosition;
    const auto before = Particles::particle.size();
    g.touchDown(mate);
    EXPECT_EQ(idOf(g.selectedPlayer), 1);
    EXPECT_EQ(g.score, 110);
    g.touchDown(mate);
    EXPECT_EQ(g.score, 220);
    const auto texts = textsSince(before);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_DOUBLE_EQ(texts[0].y, mate.y - 40);
    // Away from every team-mate: no designation, the ball stays.
    g.touchDown(g.startPoint);
    EXPECT_EQ(g.selectedPlayer, nullptr);
    EXPECT_EQ(g.score, 220);
}

TEST_F(MatchPlay, BlitzInterceptionCostsFiveSecondsAndGivesTheBallBack) {
    ASSERT_TRUE(open("3v1Blitz"));
    Game& g = game();
    g.setBallInPlayer(g.myPlayer);
    // The user chose figure 1: the user's figure passes to it as soon as it can.
    const auto mate = g.outPlayers[1];
    g.selectedPlayer = mate;
    for (int i = 0; i < 120 && g.ball->state != BallState::Kicked; ++i) driver->steps(1);
    ASSERT_EQ(g.ball->state, BallState::Kicked);
    ASSERT_EQ(g.playerWithBall, mate);
    // A defender standing still halfway along the flight.
    const engine::Point from = g.ball->startPosition, to = g.ball->targetPosition;
    defender(0).position = defender(0).targetPosition = {(from.x + to.x) / 2, (from.y + to.y) / 2};
    defender(0).reactionCnt = 1000;
    const int budget = g.clocks.tfm_timer->total_time;
    int frames = 0;
    while (g.mistakesCnt == 0 && frames++ < 60) driver->steps(1);
    ASSERT_EQ(g.mistakesCnt, 1);
    EXPECT_EQ(g.clocks.tfm_timer->total_time, budget - 5000);
    EXPECT_TRUE(g.isPhantom(g.playerWithBall));
    EXPECT_TRUE(Ball::reflected);
    EXPECT_EQ(g.selectedPlayer, nullptr);
    EXPECT_EQ(g.state, MatchState::Play);
    waitMs(1400);
    EXPECT_TRUE(g.isPhantom(g.playerWithBall));
    waitMs(250);
    EXPECT_EQ(g.playerWithBall, g.myPlayer);
    EXPECT_FALSE(Ball::reflected);
    EXPECT_FALSE(g.paused);
    EXPECT_EQ(g.notMovedCnt, 0);
}

TEST_F(MatchPlay, BlitzStealCountsNoMistake) {
    ASSERT_TRUE(open("3v1Blitz"));
    Game& g = game();
    g.setBallInPlayer(g.myPlayer);
    driver->steps(1);
    ASSERT_EQ(g.myPlayer->state, PlayerState::Wait);
    defender(0).reactionCnt = 1000;
    defender(0).position =
        defender(0).targetPosition = {g.ball->position.x + 50, g.ball->position.y};
    const int budget = g.clocks.tfm_timer->total_time;
    const auto before = Particles::particle.size();
    driver->steps(1);
    EXPECT_EQ(g.clocks.tfm_timer->total_time, budget - 5000);
    EXPECT_EQ(g.mistakesCnt, 0);
    EXPECT_TRUE(g.isPhantom(g.playerWithBall));
    ASSERT_FALSE(textsSince(before).empty());
    EXPECT_EQ(textsSince(before).back().text, "-5sec");
    waitMs(1050);
    EXPECT_EQ(g.playerWithBall, g.myPlayer);
}

// After a steal the match runs on and the user may send the own figure off; the ball reset
// then stops it half way. It must stand there as on a spot of its own (passes aim at it, its
// corner is the one it left) and not step on the spot, whether the match was running or
// frozen by a deflection that came to rest.
TEST_F(MatchPlay, ABallResetStopsAWalkWhereTheFigureStands) {
    for (const bool frozen : {false, true}) {
        ASSERT_TRUE(open("3v1Blitz"));
        holdTheBall();
        Game& g = game();
        Player& me = *g.myPlayer;
        ASSERT_EQ(me.myCorner, 1);
        g.playerWithBall = g.outPlayers[1];
        waitMs(1000);
        // To whichever neighbour of corner 1 is free: corner 4 below or corner 2 to the right.
        const bool down = g.isFreeCorner(4, &me);
        g.touchDown(down ? engine::Point{150, 650} : engine::Point{450, 300});
        ASSERT_EQ(me.myCorner, down ? 4 : 2);
        for (int i = 0; i < 60 && me.state != PlayerState::DoMove; ++i) driver->steps(1);
        waitMs(500);
        ASSERT_EQ(me.state, PlayerState::DoMove);
        if (frozen) g.pauseGame(PauseFlag::GameOver);
        g.resetBall();
        driver->steps(2);
        EXPECT_EQ(me.state, PlayerState::Wait) << (frozen ? "frozen" : "running");
        EXPECT_EQ(me.targetPosition, me.position) << (frozen ? "frozen" : "running");
        EXPECT_EQ(me.myCorner, 1) << (frozen ? "frozen" : "running");
        EXPECT_EQ(me.animationType, AnimationType::Idle) << (frozen ? "frozen" : "running");
        EXPECT_EQ(g.playerWithBall, g.myPlayer);
        EXPECT_FALSE(g.paused);
    }
}

TEST_F(MatchPlay, BlitzRunsToTimeOverWithPenalties) {
    ASSERT_TRUE(open("5v2Blitz"));
    holdTheBall();
    Game& g = game();
    // Above the 200 the clean match's mission brings at the end: no new best, so the time's
    // own emotion shows.
    SaveLoadGame::writeParameter("5v2Blitz", 1000);
    waitMs(1000);
    const engine::Point me{g.myPlayer->x(), g.myPlayer->y()};
    g.touchDown({me.x + 350, me.y});       // -3 s
    g.clocks.tfm_timer->reduceTime(5000);  // as an interception would
    waitMs(40000 - 8000 - 1000 - 300);
    EXPECT_EQ(g.state, MatchState::Play);
    waitMs(400);
    EXPECT_EQ(g.state, MatchState::Over);
    ASSERT_TRUE(g.hud.gameOverScreen);
    EXPECT_EQ(g.hud.gameOverScreen->data().reason, "TIME OVER");
    EXPECT_EQ(g.hud.gameOverScreen->data().emotion, "goodjob");
    EXPECT_EQ(g.clocks.timerTb->text(), "00:00");
    // No mistake was counted: the mission for a clean Blitz match.
    EXPECT_TRUE(Achievements::list[3].done);
}

TEST_F(MatchPlay, AnInterceptionBelowFiveSecondsEndsTheBlitzMatchNextFrame) {
    ASSERT_TRUE(open("3v1Blitz"));
    holdTheBall();
    Game& g = game();
    waitMs(36000);
    g.clocks.tfm_timer->reduceTime(5000);
    ASSERT_EQ(g.state, MatchState::Play);
    driver->steps(1);
    EXPECT_EQ(g.state, MatchState::Over);
}

TEST_F(MatchPlay, IdleCountShowsOnlyInThreeFigureBlitz) {
    ASSERT_TRUE(open("5v2"));
    waitMs(2000);
    EXPECT_EQ(Main::_instance->notMovedTb->text(), "");
    ASSERT_TRUE(open("3v1Blitz"));
    game().notMovedCnt = 2;
    driver->steps(1);
    EXPECT_EQ(Main::_instance->notMovedTb->text(), "2");
}

}  // namespace
}  // namespace training::testing

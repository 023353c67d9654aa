// A match as it is built, and the geometry and choices it answers from its figures.
#include <gtest/gtest.h>

#include "tests/training/game/MatchFixture.h"
#include "training/Assets.h"
#include "training/RenderEngine.h"
#include "training/SaveLoadGame.h"
#include "training/StartScreen.h"
#include "training/controls/FootballTimer.h"

namespace training::testing {
namespace {

class MatchSetup : public MatchFixture {};

TEST_F(MatchSetup, ThreeFigureFormationsAndFirstHolders) {
    struct Case {
        const char* mode;
        int user;
        int holder;
        // Corners after the side re-formed around the first holder.
        int corners[3];
    };
    const Case cases[] = {
        // Figure 0 has no free corner beside it.
        {"3v1", 1, 2, {1, 2, 4}},
        // Figure 2 leaves corner 4 for corner 3, where the line from the holder is clear.
        {"3v1Blitz", 0, 1, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(open(c.mode)) << c.mode;
        EXPECT_EQ(game().myPlayer->id(), c.user) << c.mode;
        EXPECT_TRUE(game().myPlayer->isUserFigure()) << c.mode;
        EXPECT_EQ(idOf(game().playerWithBall), c.holder) << c.mode;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(figure(i).myCorner, c.corners[i]) << c.mode << i;
        EXPECT_EQ(game().gameType, MatchRules::gameTypeOf(c.mode)) << c.mode;
        EXPECT_EQ(game().inPlayers.size(), 1u) << c.mode;
        // Placed at once on corners 1, 2 and 4: top left, top right, bottom left.
        EXPECT_EQ(figure(0).position, (engine::Point{120, 280})) << c.mode;
        EXPECT_EQ(figure(1).position, (engine::Point{520, 280})) << c.mode;
        EXPECT_EQ(figure(2).position, (engine::Point{120, 680})) << c.mode;
    }
}

TEST_F(MatchSetup, FiveFiguresStandOnTheCircle) {
    ASSERT_TRUE(open("5v2"));
    ASSERT_EQ(game().outPlayers.size(), 5u);
    ASSERT_EQ(game().inPlayers.size(), 2u);
    EXPECT_EQ(game().myPlayer->id(), 1);
    EXPECT_DOUBLE_EQ(game().myPlayer->angle(), 72);
    EXPECT_EQ(idOf(game().playerWithBall), 2);
    EXPECT_DOUBLE_EQ(figure(2).angle(), 144);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(figure(i).myCorner, 0) << i;
        EXPECT_NEAR(distance(figure(i).startPosition, game().startPoint), 240, 1e-3) << i;
    }
    // The user's figure is below right of the centre.
    EXPECT_GT(game().myPlayer->position.x, 320);
    EXPECT_GT(game().myPlayer->position.y, 480);
    EXPECT_EQ(defender(0).inSpeed, 90);
    EXPECT_EQ(defender(1).inSpeed, 180);
}

TEST_F(MatchSetup, CentreFollowsTheDeviceShape) {
    driver::Driver::Options tall;
    tall.width = 1080;
    tall.height = 1920;  // 16:9, additionalY 266.67
    ASSERT_TRUE(open("3v1", tall));
    EXPECT_EQ(game().startPoint, (engine::Point{320, 613}));
    EXPECT_EQ(game().getCornerCoordinates(1), (engine::Point{120, 413}));
}

TEST_F(MatchSetup, TapsAreInCanvasUnitsOnAWideDevice) {
    driver::Driver::Options wide;
    wide.width = 1080;
    wide.height = 1620;
    ASSERT_TRUE(open("3v1Blitz", wide));
    holdTheBall();
    // The user's figure 0 stands on corner 1; a tap in the top-right quadrant (corner 2,
    // held by figure 1) is refused, a tap in the bottom-left one (corner 4, free) is taken.
    ASSERT_EQ(game().myPlayer->myCorner, 1);
    figure(2).gotoCorner(3, true);
    waitMs(1100);
    driver->tap(200, 800);
    EXPECT_EQ(game().myPlayer->myCorner, 4);
}

TEST_F(MatchSetup, MatchCountGrowsAtTheStartButIsStoredOnlyByARestart) {
    ASSERT_TRUE(open("5v2"));
    EXPECT_EQ(Game::numGames, 1);
    EXPECT_EQ(SaveLoadGame::value("numGames"), 0);
}

TEST_F(MatchSetup, CornerMovesOnlyToAFreeNeighbour) {
    ASSERT_TRUE(open("3v1"));
    Game& g = game();
    EXPECT_EQ(g.getCorner(g.startPoint), 1);
    Player& me = *g.myPlayer;                   // corner 2; figure 0 on 1, figure 2 on 4
    EXPECT_FALSE(g.movePlayerToCorner(4, me));  // the diagonal
    EXPECT_FALSE(g.movePlayerToCorner(1, me));  // taken
    EXPECT_EQ(me.myCorner, 2);
    EXPECT_FALSE(g.isFreeCorner(1, &me));
    EXPECT_TRUE(g.isFreeCorner(2, &me));  // its own
    EXPECT_TRUE(g.movePlayerToCorner(3, me));
    EXPECT_EQ(me.myCorner, 3);
    EXPECT_EQ(me.targetPosition, g.getCornerCoordinates(3));
}

TEST_F(MatchSetup, NearestTeamMateOrAPhantomBeyondTheTap) {
    ASSERT_TRUE(open("3v1"));
    Game& g = game();
    const Player& me = *g.myPlayer;
    // Near figure 0's spot on corner 1.
    const auto near = g.getNearestPlayerToPosition({130, 290}, &me);
    EXPECT_EQ(idOf(near), 0);
    // Far from everyone: the phantom, 200 beyond the tap as seen from the user's spot.
    const engine::Point tap{320, 600};
    const auto far = g.getNearestPlayerToPosition(tap, &me);
    ASSERT_TRUE(g.isPhantom(far));
    EXPECT_EQ(far, g.emptyPlayer);
    EXPECT_EQ(far->currentRotation, 1);
    EXPECT_EQ(far->position, far->targetPosition);
    const engine::Point e = me.targetPosition;
    EXPECT_NEAR(distance(e, far->position), distance(e, tap) + 200, 1e-2);
    // During a lesson's guidance the reach is 2000.
    g.hasTutorial = true;
    EXPECT_EQ(idOf(g.getNearestPlayerToPosition(tap, &me)), 2);
    g.hasTutorial = false;
}

TEST_F(MatchSetup, EqualDistancesChooseTheEarlierTeamMate) {
    ASSERT_TRUE(open("5v2"));
    Game& g = game();
    figure(0).targetPosition = {300, 300};
    figure(3).targetPosition = {340, 300};
    EXPECT_EQ(idOf(g.getNearestPlayerToPosition({320, 300}, g.myPlayer.get())), 0);
}

TEST_F(MatchSetup, PassLineClearanceFromTheHolderIsAtMost1000) {
    ASSERT_TRUE(open("5v2"));
    Game& g = game();
    auto holder = g.outPlayers[2];
    g.playerWithBall = holder;
    holder->position = {100, 100};
    defender(0).position = {150, 130};
    defender(1).position = {150, 110};
    EXPECT_NEAR(g.getNearestDistance({200, 100}), 10, 1e-4);
    defender(0).position = defender(1).position = {5000, 5000};
    EXPECT_DOUBLE_EQ(g.getNearestDistance({200, 100}), 1000);
}

TEST_F(MatchSetup, HoldersOnCornersChooseAmongTheirNeighbours) {
    ASSERT_TRUE(open("3v1"));
    Game& g = game();
    holdTheBall();
    // Corner 4 (figure 2) has one team-mate beside it: figure 0 on corner 1.
    g.moved = true;
    EXPECT_EQ(idOf(g.getFreePlayer(figure(2), false)), 0);
    // Corner 1 has two; the defender standing on the line to corner 2 decides.
    g.moved = true;
    defender(0).position = {320, 280};
    EXPECT_EQ(idOf(g.getFreePlayer(figure(0), false)), 2);
    g.moved = true;
    defender(0).position = {120, 480};
    EXPECT_EQ(idOf(g.getFreePlayer(figure(0), false)), 1);
}

TEST_F(MatchSetup, ADesignatedReceiverIsAnsweredUntilItPassesItself) {
    ASSERT_TRUE(open("3v1"));
    Game& g = game();
    g.selectedPlayer = g.myPlayer;
    EXPECT_EQ(g.getFreePlayer(figure(2), false), g.myPlayer);
    EXPECT_EQ(g.getFreePlayer(figure(2), true), g.myPlayer);
    EXPECT_EQ(g.selectedPlayer, g.myPlayer);
    // The designated figure itself chooses on its own, and the designation is gone.
    g.getFreePlayer(*g.myPlayer, false);
    EXPECT_EQ(g.selectedPlayer, nullptr);
}

TEST_F(MatchSetup, IdleRuleSendsTheThirdPassToTheUsersFigure) {
    ASSERT_TRUE(open("3v1"));
    Game& g = game();
    g.moved = false;
    g.notMovedCnt = 0;
    std::vector<int> answers, counts;
    for (int pass = 0; pass < 3; ++pass) {
        g.getFreePlayer(figure(2), false);
        answers.push_back(idOf(g.getFreePlayer(figure(2), true)));
        counts.push_back(g.notMovedCnt);
    }
    EXPECT_EQ(answers, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    // The third answer also left a phantom beside the best candidate (figure 0, corner 1).
    ASSERT_NE(g.emptyPlayer, nullptr);
    EXPECT_EQ(g.emptyPlayer->position,
              (engine::Point{figure(0).position.x + 150, figure(0).position.y - 100}));
    // A corner move in between starts the count again.
    g.moved = true;
    EXPECT_EQ(idOf(g.getFreePlayer(figure(2), false)), 0);
    EXPECT_EQ(g.notMovedCnt, 0);
}

TEST_F(MatchSetup, TheUsersFigureNeverPassesToItself) {
    ASSERT_TRUE(open("3v1"));
    Game& g = game();
    g.moved = false;
    g.notMovedCnt = 5;
    const auto answer = g.getFreePlayer(*g.myPlayer, false);
    EXPECT_NE(answer, g.myPlayer);
    EXPECT_NE(Game::asPlayer(answer), nullptr);
}

TEST_F(MatchSetup, NeighboursByIdAndReSpacingAroundTheUser) {
    ASSERT_TRUE(open("5v2"));
    Game& g = game();
    EXPECT_EQ(g.leftPlayer(figure(0))->id(), 4);
    EXPECT_EQ(g.rightPlayer(figure(4))->id(), 0);
    EXPECT_EQ(g.rightPlayer(figure(1))->id(), 2);
    g.myPlayer->data["angle"] = 100.0;
    g.repositionPlayers();
    const double expected[5] = {28, 100, 172, 244, 316};
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(figure(i).angle(), expected[i]) << i;
}

TEST_F(MatchSetup, ReachIsBelow32And64) {
    ASSERT_TRUE(open("5v2"));
    Game& g = game();
    g.ball->position = {300, 300};
    defender(1).position = {5000, 5000};
    defender(0).position = {332, 300};
    EXPECT_EQ(g.checkBallInterception(1), nullptr);
    defender(0).position = {331.9f, 300};
    EXPECT_EQ(g.checkBallInterception(1), g.inPlayers[0]);
    EXPECT_EQ(defender(0).targetPosition, g.ball->position);
    defender(0).position = {300, 364};
    EXPECT_EQ(g.checkBallInterception(2), nullptr);
    defender(0).position = {300, 363.9f};
    EXPECT_EQ(g.checkBallInterception(2), g.inPlayers[0]);
}

TEST_F(MatchSetup, ItemsOfTheMatchAreTakenAwayWhenItIsLeft) {
    ASSERT_TRUE(open("5v2Blitz"));
    Game& g = game();
    for (const auto& p : g.outPlayers) {
        if (p != g.myPlayer) p->showCircle(Assets::getTextureByName("playerCircle"));
    }
    waitMs(100);
    std::vector<engine::DisplayObjectPtr> items = {g.setup.background, g.setup.gameOverCircle,
                                                   g.hud.backBtn,      g.clocks.timer,
                                                   g.clocks.timerTb,   g.ball};
    for (const auto& cone : g.setup.cones) items.push_back(cone);
    if (g.setup.pointer) items.push_back(g.setup.pointer);
    for (const auto* list : {&g.outPlayers, &g.inPlayers}) {
        for (const auto& p : *list) {
            items.push_back(p);
            if (p->circle) items.push_back(p->circle);
            if (p->indicator) items.push_back(p->indicator);
        }
    }
    for (const auto& item : items) ASSERT_NE(item->parent(), nullptr);
    Main::_instance->gotoScreen(ScreenId::StartScreen);
    driver->steps(1);
    EXPECT_EQ(Game::_instance, nullptr);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->parent(), nullptr) << "item " << i << " still shown";
    }
    EXPECT_EQ(RenderEngine::layers[RenderEngine::ITEMS]->numChildren(), 0);
    EXPECT_EQ(Main::_instance->score_tb->text(), "");
}

}  // namespace
}  // namespace training::testing

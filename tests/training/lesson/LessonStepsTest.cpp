// The lessons step by step on the real application: set-up, tap tests, leaving from any step,
// the end of a lesson's match, and what the lesson leaves behind.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/training/app/ScenarioRunner.h"
#include "tests/training/lesson/LessonFixture.h"
#include "training/Achievements.h"
#include "training/ModeSelection.h"
#include "training/RenderEngine.h"
#include "training/controls/FootballTimer.h"
#include "training/controls/GameOverScreen.h"
#include "training/controls/Spotlight.h"
#include "training/game/Ball.h"

namespace training::testing {
namespace {

using nlohmann::json;

// Tests start the application through openLesson(), which does so only when there is no driver
// yet. One test can therefore open several lessons in turn within the same application.
class LessonSteps : public LessonFixture {};

TEST_F(LessonSteps, ReceivingLessonSetUp) {
    ASSERT_TRUE(openLesson("receiving"));
    const Game& g = game();
    EXPECT_EQ(g.startPoint.x, 320);
    EXPECT_EQ(g.startPoint.y, 640);
    // Degrees around the drill's centre, with y growing downwards: figure 1 at 45 stands at about
    // (489.7, 809.7), below and right, and figure 0 at -125 stands above and left.
    const double angles[3] = {-125, 45, 135};
    for (int i = 0; i < 3; ++i) {
        const Player& p = *g.outPlayers[i];
        EXPECT_DOUBLE_EQ(p.angle(), angles[i]) << i;
        const double r = angles[i] * M_PI / 180;
        EXPECT_NEAR(p.position.x, 320 + 240 * std::cos(r), 0.01) << i;
        EXPECT_NEAR(p.position.y, 640 + 240 * std::sin(r), 0.01) << i;
        EXPECT_EQ(p.myCorner, 0) << i;
    }
    EXPECT_EQ(g.myPlayer, g.outPlayers[1]);
    EXPECT_EQ(g.playerWithBall, g.outPlayers[0]);
    EXPECT_EQ(g.outPlayers[0]->minWait, 1000000);
    EXPECT_EQ(g.inPlayers[0]->inSpeed, Tutorial::LESSON_IN_SPEED);
    // The defender's target is a weak reference, so it is locked for the comparison. It is the
    // figure that holds the ball.
    EXPECT_EQ(g.inPlayers[0]->playerToFollow.lock(), g.outPlayers[0]);
    EXPECT_TRUE(g.hasTutorial);
    EXPECT_TRUE(g.isTutorial);
    EXPECT_TRUE(g.paused);
    EXPECT_EQ(g.pauseFlag, PauseFlag::Tutorial);
    EXPECT_EQ(progress(), 0);
    EXPECT_EQ(header(), "TRAINING");
}

TEST_F(LessonSteps, GuidingLayerOnTheUiLayerInItsOrder) {
    ASSERT_TRUE(openLesson("receiving"));
    const Tutorial& t = lesson();
    // The lesson's root lies beneath everything else on the layer, the match's own included.
    const auto root = std::dynamic_pointer_cast<engine::Sprite>(
        RenderEngine::layers[RenderEngine::UI]->getChildAt(0));
    // Stops here on a failed cast, because the lines below dereference the root. Child order is
    // drawing order, so both texts must come after the panel to be readable on it.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildAt(0).get(), t.spotlight.get());
    EXPECT_EQ(root->getChildAt(1).get(), t.tutorialBg.get());
    EXPECT_EQ(root->getChildAt(2).get(), t.tutorialTb.get());
    EXPECT_EQ(root->getChildAt(3).get(), t.tutorialHeaderTb.get());
    // The panel fills the canvas's width down to 350 above the drill's centre.
    EXPECT_FLOAT_EQ(t.tutorialBg->width(), 640);
    EXPECT_FLOAT_EQ(t.tutorialBg->height(), 640 - 350);
    EXPECT_FLOAT_EQ(t.tutorialTb->y(), 80);
    EXPECT_FLOAT_EQ(t.tutorialHeaderTb->y(), -20);
    EXPECT_FLOAT_EQ(t.tutorialTb->fontSize(), 32);
    EXPECT_FLOAT_EQ(t.tutorialHeaderTb->fontSize(), 46);
    EXPECT_EQ(t.tutorialTb->fontName(), "BorisBlackBloxx");
    EXPECT_FALSE(t.spotlight->touchable());
    EXPECT_FLOAT_EQ(t.spotlight->opacity(), 0.4f);
    // Both spots parked off the canvas at the start: everything is dimmed.
    for (const auto& spot : t.spotlight->spots()) {
        EXPECT_FLOAT_EQ(spot->x(), -500);
        EXPECT_FLOAT_EQ(spot->y(), -500);
    }
}

TEST_F(LessonSteps, TallDeviceMovesTheDrillAndGrowsThePanel) {
    driver::Driver::Options tall;
    tall.width = 640;
    tall.height = 1136;
    ASSERT_TRUE(openLesson("receiving", tall));
    // Keeps the two possible shifts apart: with additionalY above 200 a drill moved by it would be
    // centred below 840, while the expected centre is 640 + 176 = 816.
    ASSERT_GT(Main::_instance->additionalY(), 200);
    // The drill moves down by the height the screen gains (176 units here), not by
    // additionalY, which would put its bottom cones below the screen.
    const double shown = Main::_instance->viewport().visibleHeight;
    const double extra = shown - 960;
    EXPECT_NEAR(extra, 176, 0.01);
    EXPECT_NEAR(game().startPoint.y, 640 + extra, 0.01);
    EXPECT_NEAR(lesson().tutorialBg->height(), 640 + extra - 350, 0.01);
    EXPECT_LT(game().startPoint.y + Game::playRadius, shown);
    // The dimming layer covers the whole surface, not only the 960 units of the canvas.
    EXPECT_FLOAT_EQ(lesson().spotlight->screenHeight(), 1136);
    EXPECT_FLOAT_EQ(lesson().spotlight->height(), 1136);
    // "NEXT SESSION" stands 65 above the bottom of this screen, whole.
    ASSERT_TRUE(receivingTo(4));
    // Step 4 begins when the walk ends, but the button appears only after the pass has arrived, so
    // a second wait is needed.
    ASSERT_TRUE(stepUntil([this] { return lesson().nextSessionBtn != nullptr; }));
    const auto& next = *lesson().nextSessionBtn;
    EXPECT_FLOAT_EQ(next.y(), 1136 - 65);
    // The button's y is its centre, so half its height is added to find its lower edge.
    EXPECT_LE(next.y() + next.height() / 2, 1136);
}

// In these steps a tap anywhere moves the lesson on, which is why tapping aside is enough. The
// spot is centred 5 right of and 30 above the figure's position. In step 3 it is still moved and
// resized although the spotlight is hidden.
TEST_F(LessonSteps, StepsZeroToTwoPlaceTheSpotOnTheUserThenTheDefender) {
    ASSERT_TRUE(openLesson("receiving"));
    const Player& me = *game().myPlayer;
    const Player& defender = *game().inPlayers[0];
    tapAside();
    EXPECT_EQ(progress(), 1);
    EXPECT_TRUE(lesson().spotlight->visible());
    EXPECT_FLOAT_EQ(lesson().spotPos[0].x, me.position.x + 5);
    EXPECT_FLOAT_EQ(lesson().spotPos[0].y, me.position.y - 30);
    EXPECT_FLOAT_EQ(lesson().spotSize[0].x, 160);
    EXPECT_FLOAT_EQ(lesson().spotSize[0].y, 200);
    tapAside();
    EXPECT_EQ(progress(), 2);
    EXPECT_FLOAT_EQ(lesson().spotPos[0].x, defender.position.x + 5);
    EXPECT_FLOAT_EQ(lesson().spotPos[0].y, defender.position.y - 30);
    tapAside();
    EXPECT_EQ(progress(), 3);
    EXPECT_FALSE(lesson().spotlight->visible());
    EXPECT_FLOAT_EQ(lesson().spotPos[0].y, me.position.y - 280);
    EXPECT_FLOAT_EQ(lesson().spotSize[0].x, 200);
    EXPECT_FLOAT_EQ(lesson().spotSize[0].y, 310);
}

TEST_F(LessonSteps, TapsBeforeTheLessonStartsAreSwallowed) {
    ASSERT_TRUE(start());
    // Goes to the screen directly, because openLesson() would wait until the first message is up
    // and miss the moment under test.
    Main::_instance->gotoScreen(ScreenId::Game,
                                TrainingScreen::lessonRecord(TrainingScreen::Action::Receiving));
    ASSERT_TRUE(stepUntil([this] { return Game::_instance && game().hasTutorial; }));
    tapAside();
    // Progress is -1 between the creation of the lesson and its first message. The unchanged score
    // shows that the match did not take the tap as a move order either.
    EXPECT_EQ(progress(), -1);
    EXPECT_EQ(game().score, 0);
    EXPECT_TRUE(driver::lessonDump(game()).is_null());
    ASSERT_TRUE(stepUntil([this] { return progress() == 0; }));
    EXPECT_EQ(header(), "TRAINING");
}

// The point to find lies 50 below cone 2's top-left corner; a tap counts within 50 of it.
TEST_F(LessonSteps, ReceivingStepAcceptsTapsWithinFiftyOfTheBestPosition) {
    // The limit is a circle and includes its edge: (0, 50) counts, (-35, -35) is about 49.5 away
    // and counts, and (-36, -36) is about 50.9 away and does not.
    const struct {
        float dx, dy;
        bool right;
    } cases[] = {{0, 51, false},   {0, 49, true},     {0, 50, true},  {-51, 0, false},
                 {-35, -35, true}, {-36, -36, false}, {30, -30, true}};
    for (const auto& c : cases) {
        // A right tap starts the walk and cannot be taken back, so every case begins with a fresh
        // lesson.
        ASSERT_TRUE(openLesson("receiving"));
        ASSERT_TRUE(receivingTo(3));
        const engine::Point best = lesson().bestPositionTap();
        tap({best.x + c.dx, best.y + c.dy});
        EXPECT_EQ(header(), c.right ? "YES!" : "NO!") << c.dx << "," << c.dy;
        EXPECT_EQ(message(), c.right ? "Best position" : "Try again:") << c.dx << "," << c.dy;
        // The counter marks the right tap while progress is still 3; step 4 follows when the walk
        // is over. A wrong tap leaves both the counter and the pause as they were.
        EXPECT_EQ(lesson().progressCnt, c.right ? 1 : 0);
        EXPECT_EQ(game().paused, !c.right);
    }
}

TEST_F(LessonSteps, RightPositionWalksTheUserAndFigureTwoOnly) {
    ASSERT_TRUE(openLesson("receiving"));
    ASSERT_TRUE(receivingTo(3));
    // Taps 20 above the point to find, still within the 50 allowed, so that the tapped point and
    // the end of the walk clearly differ.
    tap({lesson().bestPositionTap().x, lesson().bestPositionTap().y - 20});
    const Game& g = game();
    EXPECT_FLOAT_EQ(g.clocks.timer->y(), 50);
    EXPECT_NE(g.myPlayer->state, PlayerState::Wait);
    EXPECT_NE(g.outPlayers[2]->state, PlayerState::Wait);
    // The match as a whole is running again by now, so the figures that must stand still, and the
    // ball, are held by their own pause flags.
    EXPECT_TRUE(g.outPlayers[0]->paused);
    EXPECT_TRUE(g.inPlayers[0]->paused);
    EXPECT_TRUE(g.ball->paused);
    // The walk ends exactly 100 below cone 2's top-left corner, whatever the tap.
    EXPECT_EQ(g.myPlayer->targetPosition, lesson().bestPositionWalk());
    ASSERT_TRUE(stepUntil([this] { return progress() == 4; }));
    EXPECT_EQ(game().myPlayer->position, lesson().bestPositionWalk());
    // A wrong tap once the right one was made changes nothing.
    tap({0, 0});
    EXPECT_EQ(header(), "YES!");
}

TEST_F(LessonSteps, PassToTheUserBringsNextSessionAndTheArrow) {
    ASSERT_TRUE(openLesson("receiving"));
    ASSERT_TRUE(receivingTo(4));
    EXPECT_EQ(lesson().nextSessionBtn, nullptr);
    // Nothing is tapped here: the pass runs by itself, and its arrival brings up the button, the
    // arrow and the closing message.
    ASSERT_TRUE(stepUntil([this] { return lesson().nextSessionBtn != nullptr; }));
    EXPECT_EQ(game().playerWithBall, game().myPlayer);
    EXPECT_EQ(game().ball->state, BallState::Received);
    EXPECT_TRUE(lesson().spotlight->visible());
    ASSERT_NE(lesson().yellowArrow, nullptr);
    EXPECT_FLOAT_EQ(lesson().yellowArrow->x(), 240);
    EXPECT_FLOAT_EQ(lesson().yellowArrow->y(), 640 - 240 + 40);
    EXPECT_EQ(header(), "REMEMBER:");
    std::string error;
    ASSERT_TRUE(driver->press("NEXT SESSION", &error)) << error;
    EXPECT_EQ(progress(), 5);
    // Pressing the button hides it and the arrow but keeps the objects, so from here on a test has
    // to ask for visibility, not for null.
    EXPECT_FALSE(lesson().nextSessionBtn->visible());
    EXPECT_FALSE(lesson().yellowArrow->visible());
    // The spots lie on figure 2 (the right team-mate) and figure 0 (the wrong one).
    for (int i = 0; i < 2; ++i) {
        // Spot 0 belongs to the right answer and spot 1 to the wrong one, so index 0 maps to
        // figure 2 and index 1 to figure 0.
        const Player& p = *game().outPlayers[i == 0 ? 2 : 0];
        EXPECT_FLOAT_EQ(lesson().spotPos[i].x, p.position.x + 5) << i;
        EXPECT_FLOAT_EQ(lesson().spotPos[i].y, p.position.y - 30) << i;
    }
}

TEST_F(LessonSteps, PassingLessonRingsBothTeamMatesAndFreezesTheDefender) {
    ASSERT_TRUE(openLesson("passing"));
    EXPECT_EQ(progress(), 5);
    const Game& g = game();
    EXPECT_EQ(g.myPlayer->circle, nullptr);
    for (int id : {0, 2}) {
        const Player& p = *g.outPlayers[id];
        ASSERT_NE(p.circle, nullptr) << id;
        // The ring is placed by its top-left corner, so half its size is added before comparing it
        // with the figure's position.
        EXPECT_NEAR(p.circle->x() + p.circle->width() / 2, p.position.x, 0.5) << id;
        EXPECT_NEAR(p.circle->y() + p.circle->height() / 2, p.position.y, 0.5) << id;
    }
    // The user's figure starts at -45 here, not at 45 as in the receiving lesson, and figure 2 at
    // 45 instead of 135.
    EXPECT_DOUBLE_EQ(g.outPlayers[1]->angle(), -45);
    EXPECT_DOUBLE_EQ(g.outPlayers[2]->angle(), 45);
    EXPECT_TRUE(g.inPlayers[0]->paused);
    EXPECT_EQ(lesson().nextSessionBtn, nullptr);
    EXPECT_EQ(g.pauseFlag, PauseFlag::Tutorial);
    // A copy of the position, not a reference, so that the comparison after one second can reveal
    // a movement.
    const engine::Point defender = g.inPlayers[0]->position;
    driver->wait(1000);
    EXPECT_EQ(g.inPlayers[0]->position, defender);
}

TEST_F(LessonSteps, ATapInsideBothSpotsIsTheWrongTeamMate) {
    ASSERT_TRUE(openLesson("passing"));
    // Spot 1 laid over the right half of spot 0.
    auto& t = lesson();
    t.spotPos[1] = {t.spotPos[0].x + 60, t.spotPos[0].y};
    t.spotSize[1] = t.spotSize[0];
    // This point is 30 from the centre of either spot, so both contain it and the wrong answer
    // takes precedence.
    tap({t.spotPos[0].x + 30, t.spotPos[0].y});
    EXPECT_EQ(header(), "NO!");
    EXPECT_EQ(message(), "Try again:");
    EXPECT_EQ(progress(), 5);
    // Now 50 from the centre of spot 0 but 110 from that of spot 1, so just the right one is hit.
    // The refusal before it has left the step open for another try.
    tap({t.spotPos[0].x - 50, t.spotPos[0].y});
    EXPECT_EQ(progress(), 6);
    EXPECT_EQ(game().selectedPlayer, game().outPlayers[2]);
    // The other figures are kept from passing on their own once the choice is made; the end of the
    // match lifts this again.
    EXPECT_FALSE(game().cpuCanPass);
}

TEST_F(LessonSteps, PassingStepIgnoresTapsOutsideTheSpots) {
    ASSERT_TRUE(openLesson("passing"));
    tapAside();
    EXPECT_EQ(progress(), 5);
    // A tap beside both spots is no answer at all: it is not refused with "NO!" as a wrong
    // team-mate would be.
    EXPECT_EQ(header(), "PASSING");
    EXPECT_EQ(game().pauseFlag, PauseFlag::Tutorial);
    EXPECT_EQ(game().selectedPlayer, nullptr);
}

TEST_F(LessonSteps, SpotTestIsStrictlyInside) {
    ASSERT_TRUE(openLesson("passing"));
    auto& t = lesson();
    t.spotPos[0] = {300, 500};
    t.spotSize[0] = {160, 200};
    // With the centre at (300, 500) and a size of 160 x 200 the spot spans 220..380 by 400..600.
    // Points on an edge are outside, and points 0.1 within it are inside.
    const struct {
        float x, y;
        bool inside;
    } cases[] = {{300, 500, true},  {379.9f, 599.9f, true}, {380, 500, false},
                 {300, 600, false}, {220, 500, false},      {220.1f, 400.1f, true}};
    for (const auto& c : cases) EXPECT_EQ(t.hitSpot({c.x, c.y}, 0), c.inside) << c.x << "," << c.y;
    // Index 2 lies past the two spots in use, and the answer is false even for a point that spot 0
    // contains.
    EXPECT_FALSE(t.hitSpot({300, 500}, 2));
}

TEST_F(LessonSteps, LastMessageEarnsTrainedAndLeavesTheLessonOnScreen) {
    ASSERT_TRUE(openLesson("passing"));
    // passingTo() waits for the pause that follows the pass before it makes the last tap, so the
    // closing message is up when it returns.
    ASSERT_TRUE(passingTo(7));
    EXPECT_EQ(header(), "REMEMBER:");
    EXPECT_EQ(message(), "Pass to the player with more space");
    ASSERT_NE(lesson().playGameBtn, nullptr);
    EXPECT_FLOAT_EQ(lesson().playGameBtn->y(), game().startPoint.y);
    EXPECT_NE(game().hud.achievementItem, nullptr);
    EXPECT_TRUE(Achievements::list.at(0).done);
    // The lesson stays: its texts on screen, its taps its own.
    EXPECT_TRUE(game().hasTutorial);
    EXPECT_NE(lesson().tutorialTb->parent(), nullptr);
    // The score is compared because a tap handed on to the match would be a move order and could
    // earn points.
    const int score = game().score;
    tapAside();
    EXPECT_EQ(progress(), 7);
    EXPECT_EQ(game().score, score);
}

// "Play the Game" goes to the mode selection after a second; the back button to the start
// menu. Whichever is pressed first decides.
TEST_F(LessonSteps, PlayTheGameAndTheBackButtonLeaveOnce) {
    const struct {
        bool playFirst;
        const char* screen;
    } cases[] = {{true, "ModeSelection"}, {false, "StartScreen"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(openLesson("passing"));
        ASSERT_TRUE(passingTo(7));
        std::string error;
        if (c.playFirst) {
            ASSERT_TRUE(driver->press("Play the Game", &error)) << error;
            EXPECT_EQ(game().pauseFlag, PauseFlag::Exit);
            EXPECT_EQ(game().exitFlag, Outcome::Play);
            // Two steps let the first press take effect while the match is still leaving, so the
            // second press comes in the middle of the exit. It is accepted by the driver but must
            // not change the exit chosen first.
            driver->steps(2);
            EXPECT_TRUE(driver->back(&error)) << error;
        } else {
            ASSERT_TRUE(driver->back(&error)) << error;
            driver->steps(2);
            ASSERT_TRUE(driver->press("Play the Game", &error)) << error;
            EXPECT_EQ(game().exitFlag, Outcome::Back);
        }
        // Two steps and 850 ms fall short of the one-second exit, so the match must still exist;
        // another 200 ms take it past the end.
        driver->wait(850);
        ASSERT_NE(Game::_instance, nullptr) << c.screen;
        driver->wait(200);
        EXPECT_STREQ(Main::_instance->currentScreen()->name(), c.screen);
    }
}

TEST_F(LessonSteps, BackButtonLeadsToTheStartScreenFromAnyStep) {
    // Step -1 stands for the time before the first message. The passing lesson begins at step 5,
    // so it has no lower rows.
    const struct {
        const char* lesson;
        int step;
    } cases[] = {{"receiving", -1}, {"receiving", 0}, {"receiving", 1}, {"receiving", 2},
                 {"receiving", 3},  {"receiving", 4}, {"receiving", 5}, {"receiving", 6},
                 {"receiving", 7},  {"passing", 5},   {"passing", 6},   {"passing", 7}};
    for (const auto& c : cases) {
        if (c.step == -1) {
            // This row does not go through openLesson(), so it has to start the application itself
            // if nothing has done so.
            if (!driver) {
                ASSERT_TRUE(start());
            }
            Main::_instance->gotoScreen(ScreenId::Game,
                                        TrainingScreen::lessonRecord(lessonNamed(c.lesson)));
            ASSERT_TRUE(stepUntil([this] { return Game::_instance && game().hasTutorial; }));
            driver->wait(700);  // the back button has slid in; the lesson starts 300 ms later
        } else {
            ASSERT_TRUE(openLesson(c.lesson));
            ASSERT_TRUE(std::string(c.lesson) == "passing" ? passingTo(c.step)
                                                           : receivingTo(c.step))
                << c.lesson << " " << c.step;
        }
        std::string error;
        ASSERT_TRUE(driver->back(&error)) << error << " " << c.lesson << " " << c.step;
        // Leaving takes a second; the extra 100 ms cover the change of screen.
        driver->wait(1100);
        EXPECT_STREQ(Main::_instance->currentScreen()->name(), "StartScreen")
            << c.lesson << " " << c.step;
        EXPECT_EQ(Game::_instance, nullptr);
    }
}

TEST_F(LessonSteps, LeavingReleasesEveryItemOfTheLesson) {
    ASSERT_TRUE(openLesson("receiving"));
    // The button and the arrow exist only after the pass has arrived, so the test waits for them
    // to have all six items to watch.
    ASSERT_TRUE(receivingTo(4));
    ASSERT_TRUE(stepUntil([this] { return lesson().nextSessionBtn != nullptr; }));
    // Weak references, because owning ones would keep the items alive and the check below could
    // never succeed.
    const std::weak_ptr<engine::DisplayObject> items[] = {
        lesson().spotlight,        lesson().tutorialBg,     lesson().tutorialTb,
        lesson().tutorialHeaderTb, lesson().nextSessionBtn, lesson().yellowArrow};
    std::string error;
    ASSERT_TRUE(driver->back(&error)) << error;
    driver->wait(1100);
    ASSERT_EQ(Game::_instance, nullptr);
    for (const auto& item : items) EXPECT_TRUE(item.expired());
}

TEST_F(LessonSteps, AnEndedLessonMatchPlaysOnWithoutTheLesson) {
    ASSERT_TRUE(openLesson("passing"));
    // The reference is used up to the last line, so "PLAY AGAIN" has to restart this same match
    // object and not create another.
    Game& g = game();
    const std::weak_ptr<engine::DisplayObject> spotlight = lesson().spotlight;
    g.gameOver("BALL INTERCEPTED", "dobetter");
    // The end of the match undoes what the lesson had changed: the taps, the passing of the other
    // figures, the defender's speed and the clock's place, which goes from 50 back to 70.
    EXPECT_FALSE(g.hasTutorial);
    EXPECT_FALSE(g.isTutorial);
    EXPECT_TRUE(g.cpuCanPass);
    EXPECT_EQ(g.inPlayers[0]->inSpeed, Tutorial::MATCH_IN_SPEED);
    EXPECT_FLOAT_EQ(g.clocks.timer->y(), 70);
    // The casts give the list one element type. The tutorial object itself is still there after
    // the end, so its items can be reached although they are off the screen.
    for (const engine::DisplayObject* item :
         {static_cast<const engine::DisplayObject*>(lesson().spotlight.get()),
          static_cast<const engine::DisplayObject*>(lesson().tutorialBg.get()),
          static_cast<const engine::DisplayObject*>(lesson().tutorialTb.get()),
          static_cast<const engine::DisplayObject*>(lesson().tutorialHeaderTb.get())}) {
        EXPECT_EQ(item->parent(), nullptr);
    }
    EXPECT_TRUE(driver::lessonDump(g).is_null());
    // A lesson lost is no lesson completed.
    EXPECT_FALSE(Achievements::list.at(0).done);

    // The button slides in, so the wait goes on until it is within 1 of its place at 320; b points
    // into d and is read before that dump goes away.
    ASSERT_TRUE(stepUntil([this] {
        const json d = driver->dump();
        const json* b = findButton(d, "PLAY AGAIN");
        return b != nullptr && std::fabs(b->at("x").get<double>() - 320) < 1;
    }));
    std::string error;
    ASSERT_TRUE(driver->press("PLAY AGAIN", &error)) << error;
    // Two conditions, since the closing screen must be gone and the match running before a tap can
    // count as a move order.
    ASSERT_TRUE(stepUntil([&g] { return g.hud.gameOverScreen == nullptr && !g.paused; }));
    // Taps are the match's own again: a move order while figure 0 holds the ball earns its
    // points, even toward a corner that is taken.
    ASSERT_EQ(g.playerWithBall, g.outPlayers[0]);
    const int score = g.score;
    driver->tap(400, 700);
    EXPECT_GT(g.score, score);
}

TEST_F(LessonSteps, APlainMatchHasNoLesson) {
    ASSERT_TRUE(start());
    Main::_instance->gotoScreen(ScreenId::Game, ModeSelection::matchRecord("3v1"));
    ASSERT_TRUE(stepUntil([this] { return Game::_instance && game().ball; }));
    // Compared through game(), because lesson() would dereference this null pointer.
    EXPECT_EQ(game().tutorial, nullptr);
    EXPECT_TRUE(driver->dump().at("match").at("tutorial").is_null());
    // Half of the 960 canvas height; a lesson sets its centre lower, at 640, which leaves room for
    // the panel above.
    EXPECT_EQ(game().startPoint.y, 480);
}

}  // namespace
}  // namespace training::testing

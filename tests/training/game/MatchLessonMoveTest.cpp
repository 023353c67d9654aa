// The move order of a plain match against the lesson's scripted move, which stands in for the
// order's moves and its calming of the defenders but still gives its points.
#include <gtest/gtest.h>

#include "tests/training/lesson/LessonFixture.h"
#include "training/ModeSelection.h"

namespace training::testing {
namespace {

class MatchLessonMove : public LessonFixture {};

TEST_F(MatchLessonMove, OnlyAPlainMoveOrderCalmsTheDefenders) {
    struct Case {
        bool lesson;
        int angerAfter;  // from 50
    };
    const Case cases[] = {{false, 0}, {true, 50}};
    for (const auto& c : cases) {
        engine::Point tapAt{450, 700};  // corner 3 in a plain 3v1: a free neighbour
        if (c.lesson) {
            ASSERT_TRUE(openLesson("receiving"));
            ASSERT_TRUE(receivingTo(3));
            tapAt = lesson().bestPositionTap();
        } else {
            if (!driver) {
                ASSERT_TRUE(start());
            }
            Main::_instance->gotoScreen(ScreenId::Game, ModeSelection::matchRecord("3v1"));
            ASSERT_TRUE(stepUntil([] { return Game::_instance && Game::_instance->ball; }));
            game().cpuCanPass = false;
            driver->wait(1000);
        }
        Game& g = game();
        for (const auto& d : g.inPlayers) d->anger = 50;
        const int score = g.score;
        g.touchDown(tapAt);
        EXPECT_EQ(g.score, score + 50 + 10 * g.passCnt) << (c.lesson ? "lesson" : "plain");
        EXPECT_EQ(g.inPlayers[0]->anger, c.angerAfter) << (c.lesson ? "lesson" : "plain");
    }
}

}  // namespace
}  // namespace training::testing

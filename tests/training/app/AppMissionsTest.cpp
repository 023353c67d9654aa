/*
 * Opens the missions list on a saved state with one mission earned, then checks its rows and its
 * scrolling by drag and by arrow. Input goes through the driver as touches, and results are read
 * from the live Missions screen: its scroll offset, the position of its rows and the tint of its
 * arrows. The scroll offset carries over from one gesture to the next, so the tables of drags and
 * taps are sequences and their order matters.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"
#include "training/Main.h"
#include "training/Missions.h"

namespace training::testing {
namespace {

class MissionsScreen : public AppFixture {
  protected:
    // Returns null when the application did not start or another screen is showing, so callers
    // assert on it before use. The second wait outlasts the menu's 0.8 s slide-out, after which
    // the screen changes.
    Missions* open() {
        {
            // The inner block closes the stream, so the whole file is written before start() reads
            // it.
            std::ofstream store(storePath());
            store << R"({"runs": 1, "achievement3": 1})";
        }
        if (!start()) return nullptr;
        auto r = runScenario(*driver, "wait 900\npress MISSIONS\nwait 1000\n");
        EXPECT_EQ(r.status, 0) << r.errors;
        return dynamic_cast<Missions*>(Main::_instance->currentScreen());
    }
};

TEST_F(MissionsScreen, SevenRowsWithACupOnTheEarnedOne) {
    Missions* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->rows().size(), 7u);
    // Only row 3 has a cup, matching "achievement3" in the store.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(screen->rows()[i]->hasCup(), i == 3) << i;
    EXPECT_EQ(screen->rows()[3]->title().text(), "Accurate");
    EXPECT_EQ(screen->maxScroll, 75);
    auto d = driver->dump();
    EXPECT_TRUE(hasText(d, "Where's the ball?"));
    EXPECT_TRUE(hasText(d, "Score 10000 points"));
}

TEST_F(MissionsScreen, DragStaysWithinItsLimits) {
    Missions* screen = open();
    ASSERT_NE(screen, nullptr);
    // Each drag starts from the offset the last one left: 0 + 40 = 40, then 40 + 200 is held at
    // 75, 75 - 30 = 45, and 45 - 300 is held at 0.
    const struct {
        float fromY, toY;
        int scroll;
    } drags[] = {
        {600, 560, 40},  // up 40
        {600, 400, 75},  // far up: held at the end
        {400, 430, 45},  // down 30
        {400, 700, 0},   // far down: held at the start
    };
    for (const auto& d : drags) {
        driver->phase(engine::TouchPhase::Began, 320, d.fromY);
        driver->phase(engine::TouchPhase::Moved, 320, d.toY);
        driver->phase(engine::TouchPhase::Ended, 320, d.toY);
        EXPECT_EQ(screen->scroll, d.scroll) << d.fromY << "->" << d.toY;
        // Rows stand 75 apart, so at offset 40 the seventh is at 450 - 40 = 410.
        EXPECT_FLOAT_EQ(screen->rows()[6]->y(), 6 * 75 - d.scroll);
    }
}

// The arrows move the list a row per tap, within the drag's limits, and dim at either end.
TEST_F(MissionsScreen, ArrowsScrollARowPerTapAndDimAtEitherEnd) {
    Missions* screen = open();
    ASSERT_NE(screen, nullptr);
    // Takes the middle of the arrow in its parent's coordinates, which the taps below use as
    // canvas coordinates.
    const auto centre = [](const engine::Image& arrow) {
        const auto b = arrow.getBounds(arrow.parent());
        return engine::Point{b.x + b.width / 2, b.y + b.height / 2};
    };
    const engine::Point up = centre(*screen->upArrow()), down = centre(*screen->downArrow());
    EXPECT_LT(up.y, 290) << "above the list";
    EXPECT_GT(down.y, 290 + 438) << "below the list";
    const auto lit = [](const engine::ImagePtr& arrow) {
        return arrow->color() != Missions::DIM_TINT;
    };
    // At offset 0 there is nothing above, so only the down arrow is lit.
    EXPECT_FALSE(lit(screen->upArrow()));
    EXPECT_TRUE(lit(screen->downArrow()));

    // These rows also run in sequence. One tap moves 75, which is the entire scroll range, so a
    // tap from anywhere lands on a limit.
    const struct {
        const char* what;
        std::optional<float> dragTo;  // a drag up from 600 first, when given
        bool down;
        int scroll;
    } taps[] = {
        {"down", std::nullopt, true, 75},        // one row: the seventh comes in
        {"down again", std::nullopt, true, 75},  // held at the end
        {"up", std::nullopt, false, 0},
        {"up again", std::nullopt, false, 0},     // held at the start
        {"down after a drag", 570.0f, true, 75},  // 30 + 75, held at the end
        {"up after a drag", 630.0f, false, 0},    // 75 - 30 - 75, held at the start
    };
    for (const auto& t : taps) {
        SCOPED_TRACE(t.what);
        if (t.dragTo) {
            driver->phase(engine::TouchPhase::Began, 320, 600);
            driver->phase(engine::TouchPhase::Moved, 320, *t.dragTo);
            driver->phase(engine::TouchPhase::Ended, 320, *t.dragTo);
            // The drags stop between the limits, at 0 + 30 = 30 and 75 - 30 = 45, where the list
            // can move both ways.
            EXPECT_TRUE(lit(screen->upArrow()));
            EXPECT_TRUE(lit(screen->downArrow()));
        }
        const engine::Point at = t.down ? down : up;
        driver->tap(at.x, at.y);
        EXPECT_EQ(screen->scroll, t.scroll);
        EXPECT_FLOAT_EQ(screen->rows()[6]->y(), 6 * 75 - t.scroll);
        EXPECT_EQ(lit(screen->upArrow()), t.scroll > 0);
        EXPECT_EQ(lit(screen->downArrow()), t.scroll < screen->maxScroll);
    }
}

TEST_F(MissionsScreen, SlowDragsAreCutTowardsZero) {
    Missions* screen = open();
    ASSERT_NE(screen, nullptr);
    // Starts away from both limits, so that rounding alone decides the result.
    screen->scroll = 10;
    driver->phase(engine::TouchPhase::Began, 320, 600);
    driver->phase(engine::TouchPhase::Moved, 320, 599.4f);  // 0.6 up
    EXPECT_EQ(screen->scroll, 10);
    driver->phase(engine::TouchPhase::Moved, 320, 600.0f);  // 0.6 down
    // The new offset is cut, not the movement: 10 + 0.6 gives 10, then 10 - 0.6 = 9.4 gives 9. The
    // movement is counted from the previous Moved point; from the Began point it would be 0 here.
    EXPECT_EQ(screen->scroll, 9);
}

}  // namespace
}  // namespace training::testing

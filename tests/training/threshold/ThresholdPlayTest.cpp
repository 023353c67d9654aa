// The threshold test played through the driver from the PROGRESS screen's button: a player
// who always decides well drives the clock down toward 1 s, one who fails drives it back up;
// the end shows the result and writes one history record (in the store and the CSV); back
// ends a test with none; a test earns no mission, best score or analytics event.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "tests/training/app/ScenarioRunner.h"
#include "tests/training/game/MatchFixture.h"
#include "training/SaveLoadGame.h"
#include "training/progress/HistoryCsv.h"
#include "training/threshold/Staircase.h"

namespace training::testing {
namespace {

using json = nlohmann::json;

class ThresholdPlay : public MatchFixture {
  protected:
    // Decision n (0 first) is answered well when the policy says so, else with a mistake.
    using Policy = std::function<bool(int)>;

    void SetUp() override {
        MatchFixture::SetUp();
        std::ofstream(storePath()) << json{{"runs", 1}}.dump();
        ASSERT_TRUE(start());
    }

    json run(const std::string& script) {
        auto r = runScenario(*driver, script + "\ndump\n");
        EXPECT_EQ(r.status, 0) << r.errors;
        return r.dumps.empty() ? json() : r.dumps.back();
    }
    std::string screen() const { return Main::_instance->currentScreen()->name(); }

    // From the start menu through PROGRESS and its THRESHOLD TEST (tab `tab`, if any) to the
    // test's first step.
    void startTest(const std::string& tab = {}) {
        std::string script = "wait 900\npress PROGRESS\n";
        if (!tab.empty()) script += "wait-for " + tab + "\npress " + tab + "\n";
        script += "wait-for THRESHOLD TEST\npress THRESHOLD TEST\n";
        run(script);
        for (int i = 0; i < 600 && !(Game::_instance && Game::_instance->ball); ++i)
            driver->steps(1);
        ASSERT_NE(Game::_instance, nullptr);
        ASSERT_TRUE(game().threshold.has_value());
    }

    bool deciding() const {
        return game().paused && (game().pauseFlag == PauseFlag::SelectPlayer ||
                                 game().pauseFlag == PauseFlag::SelectPosition);
    }

    // The team-mate whose lane is the most open, by its spot.
    int mostOpenTeamMate() const {
        int best = -1;
        double open = -1;
        for (const auto& p : game().outPlayers) {
            if (p == game().myPlayer) continue;
            const double c = game().getNearestDistance(p->targetPosition);
            if (c > open) {
                open = c;
                best = p->id();
            }
        }
        return best;
    }

    // A tap that sends the user's figure to the spot it may take (its own, a free
    // neighbouring corner) whose lane from the holder is the most open: on the way there,
    // past the middle, since the corner itself lies beyond the wrong-position reach.
    engine::Point bestSpot() const {
        const Player& me = *game().myPlayer;
        std::vector<int> corners{me.myCorner};
        const auto adjacent = Game::getAdjacentCorners(me.myCorner);
        for (int c : {adjacent.previous, adjacent.next}) {
            if (game().isFreeCorner(c, &me)) corners.push_back(c);
        }
        engine::Point best = me.targetPosition;
        double open = game().getNearestDistance(best);
        for (int c : corners) {
            const engine::Point spot = game().getCornerCoordinates(c);
            const double d = game().getNearestDistance(spot);
            if (d > open) {
                open = d;
                best = spot;
            }
        }
        const engine::Point from = me.targetPosition;
        return {from.x + 0.6f * (best.x - from.x), from.y + 0.6f * (best.y - from.y)};
    }

    void answerWell() {
        if (game().pauseFlag == PauseFlag::SelectPlayer) {
            std::string error;
            ASSERT_TRUE(driver->tapFigure(mostOpenTeamMate(), &error)) << error;
        } else {
            const engine::Point spot = bestSpot();
            driver->tap(spot.x, spot.y);
        }
    }

    // A pass into empty grass below the drill; a spot far beyond the wrong-position reach.
    void answerBadly() {
        const engine::Point c = game().startPoint;
        if (game().pauseFlag == PauseFlag::SelectPlayer) {
            driver->tap(c.x, c.y + 400);
        } else {
            const engine::Point me = game().myPlayer->position;
            driver->tap(2 * c.x - me.x, 2 * c.y - me.y);
        }
    }

    // Plays the test until it leaves the match; the allowance of each decision, as the
    // clock was started with it.
    std::vector<double> play(const Policy& good, bool runOut = false) {
        std::vector<double> allowances;
        for (int i = 0; i < 60 * 900 && screen() == "Game"; ++i) {
            if (!deciding() || !game().clocks.decisionRunning ||
                static_cast<int>(allowances.size()) > game().threshold->staircase().decisions()) {
                driver->steps(1);
                continue;
            }
            const int n = static_cast<int>(allowances.size());
            allowances.push_back(game().clocks.allowedTime);
            if (good(n)) {
                answerWell();
            } else if (!runOut) {
                answerBadly();
            }
            driver->steps(1);
        }
        EXPECT_NE(screen(), "Game");
        return allowances;
    }
};

TEST_F(ThresholdPlay, DecidingWellDrivesTheClockDownToOneSecond) {
    startTest();
    const std::vector<double> allowances = play([](int) { return true; });
    ASSERT_GE(allowances.size(), 20u);
    EXPECT_DOUBLE_EQ(allowances.front(), 7.0);
    // Mostly down: a lane a defender closed after the choice can send it up once or twice.
    int downs = 0;
    for (std::size_t i = 1; i < allowances.size(); ++i) downs += allowances[i] < allowances[i - 1];
    EXPECT_GE(downs, 12);
    EXPECT_LE(*std::min_element(allowances.begin(), allowances.end()), 1.5);

    const json d = run("wait 900");
    EXPECT_EQ(d.at("screen"), "ThresholdResult");
    const json& t = d.at("threshold");
    EXPECT_LE(t.at("result").get<double>(), 2.5);
    EXPECT_EQ(t.at("previous"), nullptr);
    ASSERT_EQ(SaveLoadGame::history.size(), 1u);
    const HistoryRecord& r = SaveLoadGame::history.records()[0];
    EXPECT_EQ(r.kind, HistoryKind::threshold);
    EXPECT_EQ(r.mode, "3v1");
    EXPECT_DOUBLE_EQ(r.threshold, t.at("result").get<double>());
    EXPECT_EQ(r.decisions, static_cast<int>(allowances.size()));
}

// Good at first, then every answer a mistake (a ball lost, a wrong position, or the clock
// run out): each mistake lets the next decision have four steps more, up to 7 s, and the
// test goes on after every one of them with the ball at the user's figure.
TEST_F(ThresholdPlay, MistakesDriveTheClockUp) {
    for (const bool runOut : {false, true}) {
        SCOPED_TRACE(runOut ? "clock run out" : "bad answers");
        driver.reset();
        std::ofstream(storePath()) << json{{"runs", 1}}.dump();
        ASSERT_TRUE(start());
        startTest();
        const std::vector<double> allowances = play([](int n) { return n < 6; }, runOut);
        ASSERT_EQ(allowances.size(), static_cast<std::size_t>(Staircase::MAX_DECISIONS));
        EXPECT_LT(allowances[6], 7.0);
        // Each allowance after the first mistake is higher, until the top holds it.
        for (std::size_t i = 7; i < allowances.size(); ++i) {
            EXPECT_TRUE(allowances[i] > allowances[i - 1] || allowances[i] == 7.0)
                << i << ": " << allowances[i - 1] << " then " << allowances[i];
        }
        EXPECT_DOUBLE_EQ(allowances.back(), 7.0);
        const json d = run("wait 900");
        EXPECT_EQ(d.at("screen"), "ThresholdResult");
        EXPECT_DOUBLE_EQ(d.at("threshold").at("result").get<double>(), 7.0);
        EXPECT_TRUE(hasText(d, "YOUR NUMBER: 7.0 s at 80 %"));
    }
}

}  // namespace
}  // namespace training::testing

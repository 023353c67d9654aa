// The threshold test played through the driver from the PROGRESS screen's button: a player
// who always decides well drives the clock down toward 1 s, one who fails drives it back up;
// the end shows the result and writes one history record (in the store and the CSV); back
// ends a test with none; a test earns no mission, best score or analytics event.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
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
        startWith(json::array());
    }
    // The application anew on a device that ran before, with this history.
    void startWith(const json& history) {
        driver.reset();
        std::ofstream(storePath()) << json{{"runs", 1}, {"history", history}}.dump();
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

    // A tap that sends the user's figure to the spot it may take whose lane from the holder
    // is the most open. Three figures: its own corner or a free neighbouring one, tapped on
    // the way there past the middle (the corner itself lies beyond the wrong-position
    // reach). Five: a point of the arc it may run along, within a step of 30 degrees.
    engine::Point bestSpot() const {
        const Player& me = *game().myPlayer;
        std::vector<engine::Point> spots{me.targetPosition};
        if (game().numOutPlayers == 3) {
            const auto adjacent = Game::getAdjacentCorners(me.myCorner);
            for (int c : {adjacent.previous, adjacent.next}) {
                if (game().isFreeCorner(c, &me)) spots.push_back(game().getCornerCoordinates(c));
            }
        } else {
            const engine::Point c = game().startPoint;
            const double a = std::atan2(me.targetPosition.y - c.y, me.targetPosition.x - c.x);
            for (int k = -6; k <= 6; ++k) {
                const double t = a + k * 5 * std::numbers::pi / 180;
                spots.push_back({static_cast<float>(c.x + Game::playRadius * std::cos(t)),
                                 static_cast<float>(c.y + Game::playRadius * std::sin(t))});
            }
        }
        engine::Point best = spots.front();
        double open = game().getNearestDistance(best);
        for (const engine::Point spot : spots) {
            const double d = game().getNearestDistance(spot);
            if (d > open) {
                open = d;
                best = spot;
            }
        }
        if (game().numOutPlayers != 3) return best;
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

// Five figures and two defenders: position decisions on the arc, and passes that a second
// defender may still cut out after a good choice. The clock comes down while the choices
// stand and goes back up after each interception; the test ends with a 5v2 record.
TEST_F(ThresholdPlay, ATestOf5v2PlaysToItsEnd) {
    startWith(json::array({json{{"kind", "match"},
                                {"mode", "5v2"},
                                {"date", "2024-05-01T14:03:09"},
                                {"speed", 1.0},
                                {"decisions", 0},
                                {"goodDecisions", 0},
                                {"score", 350},
                                {"passes", 12},
                                {"reason", "TIME OVER"},
                                {"newBest", true}}}));
    startTest("5v2");
    EXPECT_EQ(game().numOutPlayers, 5);
    const std::vector<double> allowances = play([](int) { return true; });
    ASSERT_GE(allowances.size(), 10u);
    EXPECT_LE(*std::min_element(allowances.begin(), allowances.end()), 5.0);
    const json d = run("wait 900");
    EXPECT_EQ(d.at("screen"), "ThresholdResult");
    ASSERT_EQ(SaveLoadGame::history.size(), 2u);
    const HistoryRecord& r = SaveLoadGame::history.records().back();
    EXPECT_EQ(r.kind, HistoryKind::threshold);
    EXPECT_EQ(r.mode, "5v2");
    EXPECT_EQ(r.decisions, static_cast<int>(allowances.size()));
}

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
    EXPECT_LE(d.at("threshold").at("result").get<double>(), 2.5);
}

// The end: one record in the history (in memory, in the store file, as a line of the CSV),
// the result screen saying it, and nothing else a match would leave: no best score, no
// mission, no analytics event, no match counted.
TEST_F(ThresholdPlay, TheEndWritesOneRecordAndShowsTheResult) {
    startTest();
    const json during = run("wait 100");
    ASSERT_TRUE(during.contains("threshold"));
    EXPECT_EQ(during.at("threshold").at("allowance"), 7.0);
    EXPECT_EQ(during.at("threshold").at("step"), 0.5);
    EXPECT_EQ(during.at("threshold").at("result"), nullptr);
    const int gamesBefore = Game::numGames;

    const std::vector<double> allowances = play([](int n) { return n % 5 != 4; });
    const json d = run("wait 900");
    ASSERT_EQ(d.at("screen"), "ThresholdResult");
    const json& t = d.at("threshold");
    ASSERT_EQ(SaveLoadGame::history.size(), 1u);
    const HistoryRecord& r = SaveLoadGame::history.records()[0];
    EXPECT_EQ(r.kind, HistoryKind::threshold);
    EXPECT_EQ(r.mode, "3v1");
    EXPECT_EQ(r.speed, 1.0);
    EXPECT_DOUBLE_EQ(r.threshold, t.at("result").get<double>());
    EXPECT_EQ(r.decisions, static_cast<int>(allowances.size()));
    EXPECT_EQ(r.reversals, t.at("reversals").get<int>());
    EXPECT_GT(r.reversals, 0);
    EXPECT_TRUE(r.settings.is_object());
    EXPECT_EQ(t.at("previous"), nullptr);
    EXPECT_EQ(t.at("baselineTest"), 1);
    EXPECT_TRUE(hasText(d, "YOUR NUMBER: " + HistoryCsv::fixed(r.threshold, 1) + " s at 80 %"));
    EXPECT_TRUE(hasText(d, "Your first test"));
    EXPECT_TRUE(hasText(d, "Baseline test 1 of 3"));

    // The store file holds the same record, and the CSV fills its threshold columns.
    const json stored = d.at("store");
    ASSERT_EQ(stored.at("history").size(), 1u);
    EXPECT_EQ(stored.at("history")[0], r.toJson());
    const std::string line = HistoryCsv::line(r);
    EXPECT_EQ(line.rfind("threshold,3v1,", 0), 0u) << line;
    EXPECT_NE(
        line.find("," + HistoryCsv::fixed(r.threshold, 2) + "," + std::to_string(r.reversals)),
        std::string::npos)
        << line;

    // What a match would leave behind, a test does not.
    for (const char* best : {"3v1", "3v1Blitz", "5v2", "5v2Blitz"})
        EXPECT_EQ(stored.value(best, 0), 0) << best;
    for (int k = 0; k <= 6; ++k)
        EXPECT_FALSE(stored.contains("achievement" + std::to_string(k))) << k;
    EXPECT_EQ(Game::numGames, gamesBefore);
    for (const auto& event : d.at("analytics")) {
        EXPECT_NE(event.at("event"), "start");
        EXPECT_NE(event.at("event"), "achievement");
    }
}

// TEST AGAIN starts the next test of the mode; its result stands beside the one before.
TEST_F(ThresholdPlay, TheNextResultShowsThePreviousBesideIt) {
    startWith(json::array({json{{"kind", "match"},
                                {"mode", "5v2Blitz"},
                                {"date", "2024-05-01T14:03:09"},
                                {"speed", 1.0},
                                {"decisions", 0},
                                {"goodDecisions", 0},
                                {"score", 350},
                                {"passes", 12},
                                {"reason", "TIME OVER"},
                                {"newBest", true}}}));
    startTest("5v2 BLITZ");
    EXPECT_EQ(game().data.at("mode"), "5v2");
    play([](int) { return false; });
    run("wait-for TEST AGAIN\npress TEST AGAIN");
    for (int i = 0; i < 600 && !(Game::_instance && Game::_instance->ball); ++i) driver->steps(1);
    ASSERT_NE(Game::_instance, nullptr);
    ASSERT_TRUE(game().threshold.has_value());
    play([](int n) { return n < 12; });
    const json d = run("wait 900");
    ASSERT_EQ(d.at("screen"), "ThresholdResult");
    ASSERT_EQ(SaveLoadGame::history.size(), 3u);
    const double first = SaveLoadGame::history.records()[1].threshold;
    EXPECT_DOUBLE_EQ(first, 7.0);
    EXPECT_EQ(d.at("threshold").at("previous"), first);
    EXPECT_EQ(d.at("threshold").at("mode"), "5v2");
    EXPECT_TRUE(hasText(d, "Previous: 7.0 s"));
    EXPECT_TRUE(hasText(d, "Baseline test 2 of 3"));
    // PROGRESS leads to the progress of the mode tested.
    const json progress = run("wait-for PROGRESS\npress PROGRESS\nwait 1800");
    EXPECT_EQ(progress.at("screen"), "ProgressScreen");
    EXPECT_EQ(progress.at("progress").at("tab"), "5v2");
    EXPECT_EQ(progress.at("progress").at("threshold").at("points").size(), 2u);
}

// Back in the middle of a test: the progress screen of its mode, and no record.
TEST_F(ThresholdPlay, BackEndsTheTestWithoutAResult) {
    startTest();
    int answered = 0;
    for (int i = 0; i < 60 * 60 && answered < 3; ++i) {
        if (deciding() && game().clocks.decisionRunning &&
            game().threshold->staircase().decisions() == answered) {
            answerWell();
            ++answered;
        }
        driver->steps(1);
    }
    const json d = run("wait-for back\nback\nwait 3000");
    EXPECT_EQ(d.at("screen"), "ProgressScreen");
    EXPECT_FALSE(d.contains("threshold"));
    EXPECT_TRUE(SaveLoadGame::history.empty());
    EXPECT_TRUE(d.at("store").value("history", json::array()).empty());
    // The history is still empty: the screen offers PLAY and the test again.
    EXPECT_TRUE(d.at("progress").at("empty").get<bool>());
    EXPECT_NE(findButton(d, "THRESHOLD TEST"), nullptr);
    for (const char* line : {"TEST", "Done"}) EXPECT_FALSE(hasText(d, line)) << line;
}

// Good at first, then every answer a mistake (a ball lost, a wrong position, or the clock
// run out): each mistake lets the next decision have four steps more, up to 7 s, and the
// test goes on after every one of them with the ball at the user's figure.
TEST_F(ThresholdPlay, MistakesDriveTheClockUp) {
    for (const bool runOut : {false, true}) {
        SCOPED_TRACE(runOut ? "clock run out" : "bad answers");
        startWith(json::array());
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

// Back while a mistake holds the match still: the ball's way back never comes, and the
// test leaves with no record.
TEST_F(ThresholdPlay, BackDuringAMistakeLeavesWithoutARecord) {
    startTest();
    for (int i = 0; i < 60 * 20 && !deciding(); ++i) driver->steps(1);
    ASSERT_TRUE(deciding());
    answerBadly();
    for (int i = 0; i < 60 * 5 && game().pauseFlag != PauseFlag::GameOver; ++i) driver->steps(1);
    ASSERT_EQ(game().pauseFlag, PauseFlag::GameOver);
    EXPECT_EQ(game().state, MatchState::Play);
    EXPECT_EQ(game().threshold->staircase().decisions(), 1);
    EXPECT_EQ(game().threshold->allowance(), 7.0);
    const json d = run("back\nwait 3000");
    EXPECT_EQ(d.at("screen"), "ProgressScreen");
    EXPECT_TRUE(SaveLoadGame::history.empty());
}

// The third chart is drawn from the history's tests: those of the tab's size (a Blitz tab
// shows its Classic mode's), the first three the baseline, the later ones against its mean.
TEST_F(ThresholdPlay, TheThirdChartShowsTheTestsOfTheTabsSize) {
    json history = json::array();
    const auto test = [](const char* mode, double t, const char* date) {
        return json{{"kind", "threshold"}, {"mode", mode},    {"date", date},
                    {"speed", 1.0},        {"decisions", 30}, {"goodDecisions", 24},
                    {"threshold", t},      {"reversals", 8},  {"settings", json::object()}};
    };
    history.push_back(test("3v1", 4.0, "2024-06-01T10:00:00"));
    history.push_back(test("5v2", 5.0, "2024-06-02T10:00:00"));
    history.push_back(test("3v1", 3.6, "2024-06-03T10:00:00"));
    history.push_back(test("3v1", 3.2, "2024-06-04T10:00:00"));
    history.push_back(test("3v1", 2.4, "2024-06-05T10:00:00"));
    startWith(history);
    const json d = run("wait 900\npress PROGRESS\nwait-for 3v1 BLITZ\npress 3v1 BLITZ\nwait 1000");
    ASSERT_EQ(d.at("screen"), "ProgressScreen");
    const json& p = d.at("progress");
    // The newest record is a 3v1 test: that tab opened first; the Blitz tab shows it too.
    EXPECT_EQ(p.at("tab"), "3v1Blitz");
    const json& chart = p.at("threshold");
    EXPECT_EQ(chart.at("lowerIsBetter"), true);
    EXPECT_EQ(chart.at("note"), "lower is better");
    ASSERT_EQ(chart.at("points").size(), 4u);
    const std::vector<double> values{4.0, 3.6, 3.2, 2.4};
    const std::vector<std::size_t> indices{0, 2, 3, 4};
    for (std::size_t i = 0; i < 4; ++i) {
        const json& pt = chart.at("points")[i];
        EXPECT_EQ(pt.at("value").get<double>(), values[i]) << i;
        EXPECT_EQ(pt.at("index").get<std::size_t>(), indices[i]) << i;
        EXPECT_EQ(pt.at("baseline").get<bool>(), i < 3) << i;
    }
    EXPECT_NEAR(chart.at("baselineMean").get<double>(), 3.6, 1e-9);
    EXPECT_NEAR(chart.at("points")[3].at("againstBaseline").get<double>(), -1.2, 1e-9);
    EXPECT_EQ(chart.at("best"), 3);
    const json& totals = p.at("thresholdTotals");
    EXPECT_EQ(totals.at("tests"), 4);
    EXPECT_EQ(totals.at("latest"), 2.4);
    EXPECT_EQ(totals.at("best"), 2.4);
    EXPECT_NEAR(totals.at("latestAgainstBaseline").get<double>(), -1.2, 1e-9);
    EXPECT_TRUE(hasText(d, "THRESHOLD 3v1"));
    EXPECT_TRUE(hasText(d, "BASELINE 3.6 s"));
    // Drawn lower for a lower threshold.
    const json& drawn = chart.at("drawn");
    for (std::size_t i = 1; i < 4; ++i) EXPECT_GT(drawn[i][1], drawn[i - 1][1]) << i;

    const json five = run("press 5v2\nwait 100");
    const json& fiveChart = five.at("progress").at("threshold");
    ASSERT_EQ(fiveChart.at("points").size(), 1u);
    EXPECT_EQ(fiveChart.at("points")[0].at("value"), 5.0);
    EXPECT_EQ(fiveChart.at("baselineMean"), nullptr);
    EXPECT_TRUE(hasText(five, "THRESHOLD 5v2"));
}

}  // namespace
}  // namespace training::testing

// The history and the progress screen played through the driver: matches that end appear in
// the history and on the chart in order, matches left early and lessons do not, EXPORT
// writes the history's lines, and an empty history offers PLAY.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/training/app/ScenarioRunner.h"
#include "tests/training/game/MatchFixture.h"
#include "training/ProgressScreen.h"
#include "training/SaveLoadGame.h"
#include "training/TrainingScreen.h"
#include "training/progress/HistoryCsv.h"

namespace training::testing {
namespace {

using json = nlohmann::json;

const json kRecord = json::parse(R"({"kind": "match", "mode": "5v2",
    "date": "2024-05-01T14:03:09", "speed": 1.0, "decisions": 9, "goodDecisions": 7,
    "score": 350, "passes": 12, "averageMs": 1834, "fastestMs": 700,
    "reason": "BALL INTERCEPTED", "newBest": true})");

class ProgressScenario : public MatchFixture {
  protected:
    // Starts on a device that ran before, with this history.
    void startWith(const json& history, driver::Driver::Options options = {}) {
        std::ofstream(storePath()) << json{{"runs", 1}, {"history", history}}.dump();
        ASSERT_TRUE(start(options));
    }
    json run(const std::string& script) {
        auto r = runScenario(*driver, script + "\ndump\n");
        EXPECT_EQ(r.status, 0) << r.errors;
        return r.dumps.empty() ? json() : r.dumps.back();
    }
    // From the start menu to the progress screen, slid in.
    json openProgress() { return run("wait 900\npress PROGRESS\nwait 1800"); }
    std::string screen() const { return Main::_instance->currentScreen()->name(); }

    // Answers the match's decisions with the most open team-mate or a step aside, until it
    // has received `passes` passes; then lets the next decision run out.
    void playThenRunOut(int passes) {
        for (int i = 0; i < 60 * 120 && game().state == MatchState::Play; ++i) {
            const bool deciding = game().paused && (game().pauseFlag == PauseFlag::SelectPlayer ||
                                                    game().pauseFlag == PauseFlag::SelectPosition);
            if (!deciding || game().passCnt >= passes) {
                driver->steps(1);
            } else if (game().pauseFlag == PauseFlag::SelectPlayer) {
                std::string error;
                ASSERT_TRUE(driver->tapFigure(mostOpenTeamMate(), &error)) << error;
            } else {
                const engine::Point me = driver::figurePosition(game(), game().myPlayer->id());
                driver->tap(me.x, me.y + 30);
            }
        }
        ASSERT_EQ(game().state, MatchState::Over);
    }
    int mostOpenTeamMate() const {
        const auto& mates = game().outPlayers;
        const auto best = std::max_element(mates.begin(), mates.end(), [&](auto& a, auto& b) {
            const auto open = [&](const PlayerPtr& p) {
                return p == game().myPlayer ? -1.0 : game().getNearestDistance(p->targetPosition);
            };
            return open(a) < open(b);
        });
        return (*best)->id();
    }
    // Presses a button once it has slid into view.
    void pressWhenShown(const std::string& label) {
        for (int i = 0; i < 240; ++i) {
            const json d = driver->dump();
            const json* b = findButton(d, label);
            if (b && b->at("x").get<double>() > 200 && b->at("x").get<double>() < 440) {
                std::string error;
                ASSERT_TRUE(driver->press(label, &error)) << error;
                return;
            }
            driver->steps(1);
        }
        FAIL() << "no button " << label << " came into view";
    }
};

TEST_F(ProgressScenario, ThreeMatchesAppearInTheHistoryAndOnTheChartInOrder) {
    startWith(json::array(), [] {
        driver::Driver::Options o;
        o.now = std::tm{};
        o.now->tm_year = 124;
        o.now->tm_mon = 8;
        o.now->tm_mday = 30;
        o.now->tm_hour = 23;
        o.now->tm_min = 59;
        o.now->tm_sec = 50;
        return o;
    }());
    run("wait 900\npress PLAY\nwait 1200\npress 5v2 Beginner\nwait 1700");
    ASSERT_EQ(screen(), "Game");
    std::vector<json> ends;
    for (int passes : {0, 2, 4}) {
        SCOPED_TRACE(passes);
        if (!ends.empty()) pressWhenShown("PLAY AGAIN");
        for (int i = 0; i < 120 && game().state != MatchState::Play; ++i) driver->steps(1);
        playThenRunOut(passes);
        ends.push_back(driver->dump().at("match"));
    }
    pressWhenShown("MAIN MENU");
    for (int i = 0; i < 600 && screen() != "StartScreen"; ++i) driver->steps(1);
    const json d = openProgress();
    ASSERT_EQ(d.at("screen"), "ProgressScreen");

    // One record per match, oldest first, as each match ended.
    const json& history = d.at("history");
    ASSERT_EQ(history.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(history[i].at("mode"), "5v2");
        EXPECT_EQ(history[i].at("score"), ends[i].at("score"));
        EXPECT_EQ(history[i].at("passes"), ends[i].at("passCnt"));
        EXPECT_EQ(history[i].at("reason"), ends[i].at("gameOver").at("reason"));
        if (i > 0) {
            EXPECT_LT(history[i - 1].at("date"), history[i].at("date"));
        }
    }
    EXPECT_GE(history[2].at("passes").get<int>(), 4);
    // More passes answered, more points: the order on the chart is plain to see.
    EXPECT_LT(history[0].at("score"), history[1].at("score"));
    EXPECT_LT(history[1].at("score"), history[2].at("score"));
    // The wall clock ran on from --now with the game clock, over midnight into October.
    EXPECT_EQ(history[0].at("date").get<std::string>().substr(0, 10), "2024-10-01");
    EXPECT_EQ(d.at("store").at("history"), history) << "saved at once";

    // On the chart of the mode played last: the same three, in the same order.
    const json& progress = d.at("progress");
    EXPECT_EQ(progress.at("tab"), "5v2");
    const json& points = progress.at("score").at("points");
    ASSERT_EQ(points.size(), 3u);
    const json& drawn = progress.at("score").at("drawn");
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(points[i].at("index"), i);
        EXPECT_EQ(points[i].at("value"), history[i].at("score"));
        EXPECT_EQ(points[i].at("date"), history[i].at("date"));
        if (i > 0) {
            EXPECT_GT(drawn[i][0].get<double>(), drawn[i - 1][0].get<double>());
        }
    }
    const json& totals = progress.at("totals");
    EXPECT_EQ(totals.at("matches"), 3);
    EXPECT_EQ(totals.at("passes"), history[0].at("passes").get<int>() +
                                       history[1].at("passes").get<int>() +
                                       history[2].at("passes").get<int>());
    EXPECT_EQ(totals.at("shown")[0], "3");
    EXPECT_TRUE(hasText(d, "SCORE"));
    EXPECT_TRUE(hasText(d, "lower is better"));
}

TEST_F(ProgressScenario, OnlyAMatchThatEndsIsRecorded) {
    ASSERT_TRUE(open("5v2"));
    // Left by the back button before its end.
    run("wait 700\nback\nwait 1500");
    ASSERT_EQ(screen(), "StartScreen");
    EXPECT_TRUE(SaveLoadGame::history.empty());

    // A lesson that ends like a match.
    Main::_instance->gotoScreen(ScreenId::Game,
                                TrainingScreen::lessonRecord(TrainingScreen::Action::Passing));
    for (int i = 0; i < 600 && !(Game::_instance && Game::_instance->ball); ++i) driver->steps(1);
    ASSERT_TRUE(game().isTutorial);
    game().gameOver("BALL LOST", "dobetter");
    EXPECT_TRUE(SaveLoadGame::history.empty());
    // PLAY AGAIN after it plays a plain match, which is recorded, once, also when it is
    // left by MAIN MENU after its end.
    pressWhenShown("PLAY AGAIN");
    for (int i = 0; i < 120 && game().state != MatchState::Play; ++i) driver->steps(1);
    game().addScore(40);
    game().gameOver("TIME OVER", "goodjob");
    pressWhenShown("MAIN MENU");
    run("wait 1500");
    ASSERT_EQ(SaveLoadGame::history.size(), 1u);
    EXPECT_EQ(SaveLoadGame::history.records()[0].mode, "3v1");
    EXPECT_EQ(SaveLoadGame::history.records()[0].score, 40);
    EXPECT_TRUE(SaveLoadGame::history.records()[0].newBest);
}

// Two ends in one step: the overlay shows the later one, and so does the history, keeping
// the new best the first one set.
TEST_F(ProgressScenario, TwoEndsInOneStepMakeOneRecord) {
    ASSERT_TRUE(open("5v2"));
    game().addScore(500);
    game().gameOver("TIME OVER", "goodjob");
    game().gameOver("BALL INTERCEPTED", "dobetter");
    ASSERT_EQ(SaveLoadGame::history.size(), 1u);
    const HistoryRecord& r = SaveLoadGame::history.records()[0];
    EXPECT_EQ(r.reason, "BALL INTERCEPTED");
    EXPECT_EQ(r.score, 500);
    EXPECT_TRUE(r.newBest);
    // The next match is a record of its own.
    pressWhenShown("PLAY AGAIN");
    for (int i = 0; i < 120 && game().state != MatchState::Play; ++i) driver->steps(1);
    game().gameOver("TIME OVER", "goodjob");
    EXPECT_EQ(SaveLoadGame::history.size(), 2u);
}

TEST_F(ProgressScenario, ExportWritesAFileWhoseLinesMatchTheHistory) {
    json quoted = kRecord;
    quoted["reason"] = "LOST, \"BADLY\"";
    quoted["mode"] = "3v1Blitz";
    json bare = kRecord;
    bare["decisions"] = 0;
    bare["goodDecisions"] = 0;
    bare.erase("averageMs");
    bare.erase("fastestMs");
    driver::Driver::Options o;
    o.now = std::tm{};
    o.now->tm_year = 124;
    o.now->tm_mon = 6;
    o.now->tm_mday = 2;
    o.now->tm_hour = 9;
    o.now->tm_min = 30;
    startWith(json::array({kRecord, quoted, bare}), o);
    openProgress();
    const json d = run("press EXPORT\nwait 100");

    const json& exported = d.at("progress").at("export");
    ASSERT_TRUE(exported.at("ok").get<bool>()) << exported;
    // 0.9 + 1.8 s after 09:30:00 when pressed.
    const std::filesystem::path file = folder() / "tamsinor-history-20240702-093002.csv";
    EXPECT_EQ(exported.at("where"), file.string());
    EXPECT_TRUE(hasText(d, "Saved tamsinor-history-20240702-093002.csv\nin " + folder().string()));

    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines;
    std::string all = text.str();
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "every line ends in CRLF";
        lines.push_back(all.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], HistoryCsv::HEADER);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto r = HistoryRecord::fromJson(d.at("history")[i]);
        ASSERT_TRUE(r.record) << r.problem;
        EXPECT_EQ(lines[i + 1], HistoryCsv::line(*r.record));
    }
    EXPECT_EQ(lines[1],
              "match,5v2,2024-05-01 14:03:09,1,350,12,9,7,77.8,1834,700,BALL INTERCEPTED,yes,,");
    EXPECT_EQ(lines[2],
              "match,3v1Blitz,2024-05-01 14:03:09,1,350,12,9,7,77.8,1834,700,"
              "\"LOST, \"\"BADLY\"\"\",yes,,");
    EXPECT_EQ(lines[3], "match,5v2,2024-05-01 14:03:09,1,350,12,0,0,,,,BALL INTERCEPTED,yes,,");
}

TEST_F(ProgressScenario, AFailedExportSaysSoOnTheScreenAndInTheLog) {
    driver::Driver::Options o;
    o.now = std::tm{};
    o.now->tm_year = 124;
    o.now->tm_mday = 1;
    startWith(json::array({kRecord}), o);
    // Something in the way of the file being written.
    std::filesystem::create_directories(folder() / ".tamsinor-history-20240101-000002.csv.part");
    openProgress();
    const json d = run("press EXPORT\nwait 100");
    const json& exported = d.at("progress").at("export");
    EXPECT_FALSE(exported.at("ok").get<bool>());
    const std::string said = exported.at("status");
    EXPECT_EQ(said.rfind("Could not save the file:\n", 0), 0u) << said;
    EXPECT_TRUE(hasText(d, said));
    bool logged = false;
    for (const auto& line : d.at("trace")) {
        logged |= line.get<std::string>().find("could not be exported") != std::string::npos;
    }
    EXPECT_TRUE(logged) << d.at("trace");
    EXPECT_FALSE(std::filesystem::exists(folder() / "tamsinor-history-20240101-000002.csv"));
}

TEST_F(ProgressScenario, AnEmptyHistoryShowsASentenceAndPlay) {
    startWith(json::array());
    const json d = openProgress();
    ASSERT_EQ(d.at("screen"), "ProgressScreen");
    EXPECT_TRUE(d.at("progress").at("empty").get<bool>());
    EXPECT_TRUE(hasText(d, ProgressScreen::EMPTY_TITLE));
    EXPECT_TRUE(hasText(d, ProgressScreen::EMPTY_TEXT));
    EXPECT_EQ(findButton(d, "EXPORT"), nullptr);
    EXPECT_EQ(findButton(d, "5v2"), nullptr) << "no tabs";
    ASSERT_NE(findButton(d, "PLAY"), nullptr);
    const json next = run("press PLAY\nwait 1800");
    EXPECT_EQ(next.at("screen"), "ModeSelection");
    // And the back button leads to the start menu.
    run("back\nwait 1000");
    EXPECT_EQ(screen(), "StartScreen");
    run("wait 900\npress PROGRESS\nwait 1800\nback\nwait 1000");
    EXPECT_EQ(screen(), "StartScreen");
}

TEST_F(ProgressScenario, TabsChooseTheModeAndOneNeverPlayedShowsNothingYet) {
    json blitz = kRecord;
    blitz["mode"] = "5v2Blitz";
    blitz["score"] = 90;
    startWith(json::array({kRecord, blitz, kRecord}));
    const json first = openProgress();
    EXPECT_EQ(first.at("progress").at("tab"), "5v2") << "the mode played last";
    EXPECT_EQ(first.at("progress").at("score").at("points").size(), 2u);

    const json blitzTab = run("press 5v2 BLITZ\nwait 100");
    EXPECT_EQ(blitzTab.at("progress").at("tab"), "5v2Blitz");
    EXPECT_EQ(blitzTab.at("progress").at("score").at("points").size(), 1u);
    EXPECT_EQ(blitzTab.at("progress").at("score").at("note"), "BEST 90");

    const json never = run("press 3v1 BLITZ\nwait 100");
    const json& p = never.at("progress");
    EXPECT_EQ(p.at("tab"), "3v1Blitz");
    for (const auto& tab : p.at("tabs")) EXPECT_EQ(tab.at("chosen"), tab.at("mode") == "3v1Blitz");
    EXPECT_TRUE(p.at("score").at("points").empty());
    EXPECT_TRUE(p.at("decisionTime").at("points").empty());
    EXPECT_EQ(p.at("totals").at("matches"), 0);
    EXPECT_EQ(p.at("totals").at("shown"), (json{"0", "0", "-", "-", "-"}));
    EXPECT_TRUE(hasText(never, "No matches of this mode yet"));
    EXPECT_EQ(never.at("screen"), "ProgressScreen");
}

// Every part of the screen inside the visible canvas and clear of the others, on a 2:3
// screen, phones from 16:9 to 20:9 and a 4:3 tablet, with data and empty.
TEST_F(ProgressScenario, NothingOverlapsOnAnyShape) {
    const std::pair<int, int> shapes[] = {
        {640, 960}, {1080, 1920}, {1170, 2532}, {1080, 2400}, {768, 1024}};
    for (const bool empty : {false, true}) {
        for (const auto& [w, h] : shapes) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (empty ? " empty" : ""));
            driver.reset();
            driver::Driver::Options o;
            o.width = w;
            o.height = h;
            startWith(empty ? json::array() : json::array({kRecord, kRecord}), o);
            const json d = openProgress();
            // A surface wider than 2:3 shows the whole canvas in a column; a taller one more.
            const double bottom = std::max(960.0, 640.0 * h / w);
            const json& layout = d.at("progress").at("layout");
            std::vector<std::pair<std::string, json>> parts;
            for (const auto& [name, r] : layout.items()) parts.emplace_back(name, r);
            ASSERT_GE(parts.size(), empty ? 4u : 11u);
            for (const auto& [name, r] : parts) {
                const double x = r[0], y = r[1], rw = r[2], rh = r[3];
                EXPECT_GE(x, -0.01) << name;
                EXPECT_GE(y, -0.01) << name;
                EXPECT_LE(x + rw, 640.01) << name;
                EXPECT_LE(y + rh, bottom + 0.01) << name;
            }
            for (std::size_t i = 0; i < parts.size(); ++i) {
                for (std::size_t j = i + 1; j < parts.size(); ++j) {
                    const auto& [a, ra] = parts[i];
                    const auto& [b, rb] = parts[j];
                    // The title's picture reaches under the corner button with empty margin.
                    if ((a == "header" && b == "back") || (a == "back" && b == "header")) continue;
                    const bool apart = ra[0].get<double>() + ra[2].get<double>() <= rb[0] ||
                                       rb[0].get<double>() + rb[2].get<double>() <= ra[0] ||
                                       ra[1].get<double>() + ra[3].get<double>() <= rb[1] ||
                                       rb[1].get<double>() + rb[3].get<double>() <= ra[1];
                    EXPECT_TRUE(apart) << a << " " << ra << " and " << b << " " << rb;
                }
            }
        }
    }
}

}  // namespace
}  // namespace training::testing

// The match feeding its decision feedback: a record for every kind of decision with the times,
// points and lanes the match measured; the clock running out; a restart; and the replay, which
// shows the pictures of play in order and puts everything back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/driver/MatchDump.h"
#include "tests/training/game/MatchFixture.h"
#include "training/controls/GameOverScreen.h"
#include "training/feedback/MatchFeedback.h"

namespace training::testing {
namespace {

class MatchFeedbackTest : public MatchFixture {
  protected:
    bool openSeeded(const std::string& mode, std::uint64_t seed) {
        driver::Driver::Options options;
        options.seed = seed;
        return open(mode, options);
    }
    double now() const { return Main::_instance->getTimer(); }
    // Steps until the condition holds (at most `limit` steps); the game time it first held.
    std::optional<double> stepUntil(const std::function<bool()>& holds, int limit = 1200) {
        for (int i = 0; i < limit; ++i) {
            if (holds()) return now();
            driver->steps(1);
        }
        return std::nullopt;
    }
    const DecisionLog& log() const { return game().decisionLog(); }
    double clearanceFromHolder(engine::Point to) const { return game().getNearestDistance(to); }
    double bestMateClearance() const {
        double best = 0;
        for (const auto& o : game().outPlayers) {
            if (o != game().myPlayer) best = std::max(best, clearanceFromHolder(o->targetPosition));
        }
        return best;
    }
    double reach() const { return MatchRules::reach(game().objectScale); }
};

// One decision of each kind, made by a tap as a player would make it.
struct KindCase {
    std::string name;
    std::string mode;
    std::uint64_t seed;
    DecisionKind kind;
};

class EveryKind : public MatchFeedbackTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(EveryKind, IsRecordedWithTheTimeAndPointsTheMatchMeasured) {
    const KindCase& c = GetParam();
    ASSERT_TRUE(openSeeded(c.mode, c.seed));
    Game& g = game();
    const auto holding = [&g] {
        return g.playerWithBall == g.myPlayer && g.myPlayer->haveBall && !g.paused;
    };

    std::optional<double> start;
    engine::Point tap;
    switch (c.kind) {
        case DecisionKind::pass:
            start = stepUntil([&g] { return g.paused && g.pauseFlag == PauseFlag::SelectPlayer; });
            ASSERT_TRUE(start);
            driver->steps(40);
            tap = figure(0).targetPosition;
            break;
        case DecisionKind::position:
            start =
                stepUntil([&g] { return g.paused && g.pauseFlag == PauseFlag::SelectPosition; });
            ASSERT_TRUE(start);
            driver->steps(25);
            tap = {g.myPlayer->x(), g.myPlayer->y() - 60};
            break;
        case DecisionKind::move: {
            // A team-mate has the ball, play runs, and the last order is a second old.
            ASSERT_TRUE(stepUntil([&] {
                return !g.paused && g.playerWithBall != g.myPlayer && now() > 1100 &&
                       Game::asPlayer(g.playerWithBall) != nullptr &&
                       Game::asPlayer(g.playerWithBall)->haveBall;
            }));
            start = Game::asPlayer(g.playerWithBall)->gotBallTime;
            driver->steps(5);
            tap = {g.myPlayer->x() + 40, g.myPlayer->y() - 30};
            break;
        }
        case DecisionKind::blitzPass:
            ASSERT_TRUE(stepUntil(holding));
            start = g.myPlayer->gotBallTime;
            driver->steps(5);
            tap = figure(0).targetPosition;
            break;
    }
    const std::size_t before = log().records().size();
    const int score = g.score;
    const double tapped = now();
    const engine::Point userSpot = g.myPlayer->targetPosition;
    g.touchDown(tap);
    ASSERT_EQ(log().records().size(), before + 1) << c.name;
    const DecisionRecord& r = log().records().back();

    EXPECT_EQ(r.kind, c.kind) << c.name;
    // The figures' arrival clock counts whole ms.
    EXPECT_NEAR(r.ms, tapped - *start, 1.0) << c.name;
    EXPECT_EQ(r.bonus, g.score - score) << c.name;
    ASSERT_TRUE(r.clearance && r.bestClearance) << c.name;
    if (c.kind == DecisionKind::pass || c.kind == DecisionKind::blitzPass) {
        const double chosen = clearanceFromHolder(figure(0).targetPosition);
        EXPECT_DOUBLE_EQ(*r.clearance, chosen) << c.name;
        EXPECT_DOUBLE_EQ(*r.bestClearance, bestMateClearance()) << c.name;
    } else {
        // Judged from the spot the figure was heading for to the one it heads for now.
        const double from = clearanceFromHolder(userSpot);
        const double to = clearanceFromHolder(g.myPlayer->targetPosition);
        EXPECT_DOUBLE_EQ(*r.clearance, to) << c.name;
        EXPECT_GE(*r.bestClearance, *r.clearance) << c.name;
        EXPECT_EQ(r.good, to >= from || to > 50) << c.name;
    }
    if (c.kind == DecisionKind::pass) {
        // In Classic a good receiver choice is exactly one that earned points.
        EXPECT_EQ(r.good, r.bonus > 0) << c.name;
    }
    EXPECT_EQ(r.quality, DecisionRecord::qualityOf(*r.clearance, *r.bestClearance, reach()))
        << c.name;
    // The driver's view is the same log.
    EXPECT_EQ(driver::matchDump(g).at("decisions"), log().toJson()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind,
                         ::testing::Values(KindCase{"pass", "5v2", 3, DecisionKind::pass},
                                           KindCase{"position", "5v2", 4, DecisionKind::position},
                                           KindCase{"move", "3v1", 4, DecisionKind::move},
                                           KindCase{"blitzPass", "5v2Blitz", 1,
                                                    DecisionKind::blitzPass}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MatchFeedbackTest, AClockThatRunsOutIsRecordedAsTheWholeAllowanceWithNoChoice) {
    ASSERT_TRUE(openSeeded("5v2", 3));
    Game& g = game();
    ASSERT_TRUE(stepUntil([&g] { return g.paused && g.pauseFlag == PauseFlag::SelectPlayer; }));
    const int allowance = g.clocks.total_time;
    const double best = bestMateClearance();
    ASSERT_TRUE(stepUntil([&g] { return g.state == MatchState::Over; }));
    ASSERT_EQ(log().records().size(), 1u);
    EXPECT_EQ(log().records()[0], DecisionRecord::clockRanOut(DecisionKind::pass, allowance, best));
    // Its lanes: every team-mate, none chosen.
    const auto& lanes = g.feedback.lastLanes();
    EXPECT_EQ(lanes.size(), 4u);
    EXPECT_TRUE(std::none_of(lanes.begin(), lanes.end(), [](const Lane& l) { return l.chosen; }));
    EXPECT_TRUE(driver::matchDump(g).at("prompt").is_null());
}

TEST_F(MatchFeedbackTest, AWrongPositionIsARefusedDecisionAndTheUsersLaneIsTheChosenOne) {
    ASSERT_TRUE(openSeeded("5v2", 4));
    Game& g = game();
    ASSERT_TRUE(stepUntil([&g] { return g.paused && g.pauseFlag == PauseFlag::SelectPosition; }));
    const engine::Point far{g.myPlayer->x(), g.myPlayer->y() - 345};
    g.touchDown(far);
    ASSERT_EQ(g.state, MatchState::Over);
    ASSERT_EQ(g.hud.gameOverScreen->data().reason, "WRONG POSITION");
    ASSERT_EQ(log().records().size(), 1u);
    const DecisionRecord& r = log().records()[0];
    EXPECT_EQ(r.kind, DecisionKind::position);
    EXPECT_FALSE(r.good);
    EXPECT_EQ(r.quality, 0);
    EXPECT_EQ(r.bonus, 0);
    ASSERT_TRUE(r.clearance);
    EXPECT_DOUBLE_EQ(*r.clearance, clearanceFromHolder(far));
    const auto lanes = driver::matchDump(g).at("lanes");
    ASSERT_TRUE(lanes.is_array());
    int chosen = 0;
    for (const auto& l : lanes) {
        if (l.at("chosen")) {
            ++chosen;
            EXPECT_EQ(l.at("id"), g.myPlayer->id());
        }
        EXPECT_NE(l.at("id"), idOf(g.playerWithBall));
    }
    EXPECT_EQ(chosen, 1);
}

TEST_F(MatchFeedbackTest, PlayAgainStartsANewLogAndANewRecording) {
    ASSERT_TRUE(openSeeded("5v2", 3));
    Game& g = game();
    ASSERT_TRUE(stepUntil([&g] { return g.state == MatchState::Over; }));
    ASSERT_FALSE(log().records().empty());
    ASSERT_GT(g.feedback.recording()->size(), 0u);
    g.restartGame();
    EXPECT_TRUE(log().records().empty());
    EXPECT_EQ(g.feedback.recording()->size(), 0u);
    EXPECT_TRUE(driver::matchDump(g).at("lanes").is_null());
    driver->steps(10);
    EXPECT_EQ(g.feedback.recording()->size(), 10u);
}

// What a figure or the ball shows, as drawn.
struct Picture {
    float x, y;
    const engine::Texture* texture;
    float clipX, clipScaleX;
    bool visible;
    bool operator==(const Picture&) const = default;
};

std::vector<Picture> pictures(const Game& g) {
    std::vector<Picture> out;
    for (const auto* list : {&g.outPlayers, &g.inPlayers}) {
        for (const auto& p : *list) {
            const auto& clip = *p->animation_mc;
            out.push_back(
                {p->x(), p->y(), clip.texture().get(), clip.x(), clip.scaleX(), p->visible()});
        }
    }
    out.push_back(
        {g.ball->x(), g.ball->y(), g.ball->animation->texture().get(), 0, 1, g.ball->visible()});
    return out;
}

// Play for a while, end the match as an interception would, and replay it.
struct ReplayCase {
    std::string name;
    int playSteps;  // steps of play before the end
};

class Replay : public MatchFeedbackTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(Replay, ShowsThePicturesOfPlayInOrderAtHalfSpeedThenPutsThemBack) {
    const ReplayCase& c = GetParam();
    ASSERT_TRUE(openSeeded("5v2", 1));
    Game& g = game();
    // Nobody passes: play runs with no decision pause, every step drawn and recorded.
    holdTheBall();
    const std::size_t before = g.feedback.recording()->size();
    std::vector<std::vector<Picture>> played{pictures(g)};
    for (int i = 0; i < c.playSteps; ++i) {
        driver->steps(1);
        played.push_back(pictures(g));
    }
    g.gameOver("BALL INTERCEPTED", "dobetter");
    driver->steps(90);  // the overlay settles
    const auto atTheEnd = pictures(g);
    const nlohmann::json matchAtTheEnd = driver::matchDump(g);
    const std::size_t recorded = std::min<std::size_t>(ReplayBuffer::STEPS, before + c.playSteps);
    ASSERT_EQ(g.feedback.recording()->size(), recorded);

    // The steps held are the last ones of play.
    ASSERT_LE(recorded, played.size());
    const std::size_t oldest = played.size() - recorded;
    bool done = false;
    g.feedback.replay([&done] { done = true; });
    std::size_t shown = 0;
    while (!done && shown < 2 * ReplayBuffer::STEPS + 10) {
        // Every other display step is a picture of play, each in turn, oldest first.
        if (shown % 2 == 0) {
            ASSERT_EQ(pictures(g), played[oldest + shown / 2]) << "display step " << shown;
        }
        ++shown;
        driver->steps(1);
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(shown, 2 * recorded);
    EXPECT_EQ(pictures(g), atTheEnd);
    EXPECT_EQ(driver::matchDump(g), matchAtTheEnd);
}

INSTANTIATE_TEST_SUITE_P(Lengths, Replay,
                         ::testing::Values(ReplayCase{"shorterThanFourSeconds", 100},
                                           ReplayCase{"longerThanFourSeconds", 400}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace training::testing

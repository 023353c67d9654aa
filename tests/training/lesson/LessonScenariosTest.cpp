// Both guided lessons played through the driver from the training selection to the mode
// selection, as the scripts in tests/scenarios play them.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"

namespace training::testing {
namespace {

using nlohmann::json;

class LessonScenarios : public AppFixture {
  protected:
    ScenarioResult play(const std::string& file) {
        auto r = runScenario(*driver, readScenarioFile(file));
        EXPECT_EQ(r.status, 0) << r.errors;
        return r;
    }
};

// What the lesson shows at one stop of a script.
struct Stop {
    int progress;
    const char* header;
    const char* message;
};

void expectTutorial(const json& dump, const Stop& s, std::size_t index) {
    ASSERT_EQ(dump.at("screen"), "Game") << "stop " << index;
    const json& t = dump.at("match").at("tutorial");
    ASSERT_TRUE(t.is_object()) << "stop " << index;
    EXPECT_EQ(t.at("progress"), s.progress) << "stop " << index;
    EXPECT_EQ(t.at("header"), s.header) << "stop " << index;
    EXPECT_EQ(t.at("message"), s.message) << "stop " << index;
    // The texts as the player sees them.
    EXPECT_TRUE(hasText(dump, s.header)) << "stop " << index;
    EXPECT_TRUE(hasText(dump, s.message)) << "stop " << index;
}

const json& figure(const json& dump, int id) {
    return dump.at("match").at("outPlayers").at(id);
}

double distanceToBall(const json& dump, int id) {
    const json& f = figure(dump, id);
    const json& b = dump.at("match").at("ball");
    return std::hypot(f.at("x").get<double>() - b.at("x").get<double>(),
                      f.at("y").get<double>() - b.at("y").get<double>());
}

int soundCount(const std::vector<json>& dumps, const std::string& id) {
    int n = 0;
    for (const auto& d : dumps) {
        for (const auto& s : d.at("sounds")) n += s.at("id") == id;
    }
    return n;
}

constexpr const char* kWelcome = "Welcome to Tamsinor.\nTap to continue.";
constexpr const char* kYou = "This is you!\nTap to continue.";
constexpr const char* kOpponent = "This is your opponent.\nTap to continue.";
constexpr const char* kWhere = "Tap on the best position for\nreceiving the ball!";
constexpr const char* kWhom = "Tap on the best player to pass:";
constexpr const char* kBestPass = "Best Pass\nTap to continue.";
constexpr const char* kPassLine = "Create a clear passline and space";
constexpr const char* kMoreSpace = "Pass to the player with more space";

TEST_F(LessonScenarios, ReceivingLessonFromTheSelectionToTheModes) {
    ASSERT_TRUE(start());
    const auto r = play("lesson_receiving.script");
    ASSERT_GE(r.dumps.size(), 18u);
    const auto& d = r.dumps;

    EXPECT_EQ(d[0].at("screen"), "TrainingScreen");
    const Stop stops[] = {
        {0, "TRAINING", kWelcome},    {1, "TRAINING", kYou},        {2, "TRAINING", kOpponent},
        {3, "RECEIVING", kWhere},     {3, "NO!", "Try again:"},     {3, "YES!", "Best position"},
        {3, "YES!", "Best position"}, {4, "YES!", "Best position"}, {4, "REMEMBER:", kPassLine},
        {4, "REMEMBER:", kPassLine},  {5, "PASSING", kWhom},        {5, "NO!", "Try again:"},
        {6, "YES!", kBestPass},       {6, "YES!", kBestPass},       {7, "REMEMBER:", kMoreSpace},
        {7, "REMEMBER:", kMoreSpace},
    };
    for (std::size_t i = 0; i < std::size(stops); ++i) expectTutorial(d[i + 1], stops[i], i + 1);

    // Until the right tap of step 3 the lesson stands paused and nothing has moved.
    EXPECT_EQ(d[5].at("match").at("pauseFlag"), "tutorial");
    EXPECT_TRUE(d[5].at("match").at("paused"));
    EXPECT_EQ(d[5].at("match").at("score"), 0);
    // The right tap sends the user's figure to 100 below cone 2's top-left corner, and earns
    // the move order's points; a further tap neither moves it again nor earns more.
    const json& me = figure(d[6], 1);
    EXPECT_FLOAT_EQ(me.at("targetX").get<float>(), 540);
    EXPECT_FLOAT_EQ(me.at("targetY").get<float>(), 476);
    EXPECT_EQ(figure(d[6], 2).at("targetX"), 550);
    EXPECT_EQ(figure(d[6], 2).at("targetY"), 806);
    EXPECT_FALSE(d[6].at("match").at("paused"));
    const int scoreAfterMove = d[6].at("match").at("score");
    EXPECT_GT(scoreAfterMove, 0);
    EXPECT_EQ(d[7].at("match").at("score"), scoreAfterMove);
    EXPECT_EQ(figure(d[7], 1).at("targetY"), figure(d[6], 1).at("targetY"));

    // Step 4: figure 0 passes to the user's figure, standing on its new place.
    EXPECT_EQ(figure(d[8], 1).at("x"), 540);
    EXPECT_EQ(figure(d[8], 1).at("y"), 476);
    EXPECT_NE(d[8].at("match").at("ball").at("state"), "received");
    EXPECT_EQ(findButton(d[8], "NEXT SESSION"), nullptr);
    EXPECT_EQ(d[9].at("match").at("playerWithBall"), 1);
    EXPECT_EQ(d[9].at("match").at("ball").at("state"), "received");
    EXPECT_LT(distanceToBall(d[9], 1), 60);
    EXPECT_EQ(d[9].at("match").at("pauseFlag"), "tutorial");
    const json* next = findButton(d[9], "NEXT SESSION", "buttonNormal");
    ASSERT_NE(next, nullptr);
    EXPECT_NEAR(next->at("x").get<double>(), 320, 0.5);
    EXPECT_NEAR(next->at("y").get<double>(), 960 - 65, 0.5);
    EXPECT_NE(findButton(d[10], "NEXT SESSION"), nullptr);  // a tap on the pitch is not the button

    // Step 5: the button has gone; the wrong team-mate is refused, the right one chosen.
    EXPECT_EQ(findButton(d[11], "NEXT SESSION"), nullptr);
    EXPECT_EQ(d[12].at("match").at("selectedPlayer"), nullptr);
    EXPECT_EQ(d[13].at("match").at("selectedPlayer"), 2);
    EXPECT_EQ(d[14].at("match").at("playerWithBall"), 2);
    EXPECT_EQ(d[14].at("match").at("ball").at("state"), "received");

    // Step 7: "Play the Game" in the drill's centre; the mission "Trained" is earned.
    const json* playBtn = findButton(d[15], "Play the Game", "buttonNormal");
    ASSERT_NE(playBtn, nullptr);
    EXPECT_NEAR(playBtn->at("x").get<double>(), 320, 0.5);
    EXPECT_NEAR(playBtn->at("y").get<double>(), 640, 0.5);
    EXPECT_EQ(d[15].at("store").value("achievement0", 0), 1);
    EXPECT_TRUE(hasText(d[15], "Trained"));
    EXPECT_EQ(d[14].at("store").value("achievement0", 0), 0);

    // "Play the Game": a second of leaving, then the mode selection.
    EXPECT_EQ(d[16].at("match").at("pauseFlag"), "exit");
    EXPECT_EQ(d[17].at("screen"), "ModeSelection");
    EXPECT_TRUE(d[17].at("match").is_null());
}

TEST_F(LessonScenarios, PassingLessonStartsAtItsOwnStep) {
    ASSERT_TRUE(start());
    const auto r = play("lesson_passing.script");
    ASSERT_GE(r.dumps.size(), 9u);
    const auto& d = r.dumps;

    EXPECT_EQ(d[0].at("screen"), "TrainingScreen");
    const Stop stops[] = {{5, "PASSING", kWhom},    {5, "PASSING", kWhom},
                          {5, "NO!", "Try again:"}, {6, "YES!", kBestPass},
                          {6, "YES!", kBestPass},   {7, "REMEMBER:", kMoreSpace}};
    for (std::size_t i = 0; i < std::size(stops); ++i) expectTutorial(d[i + 1], stops[i], i + 1);

    // The user's figure holds the ball from the start; no "NEXT SESSION" in this lesson.
    EXPECT_EQ(d[1].at("match").at("playerWithBall"), 1);
    EXPECT_EQ(findButton(d[1], "NEXT SESSION"), nullptr);
    // The defender, 113 up and 33 left of the centre (320, 640), stands still.
    const json& defender = d[1].at("match").at("inPlayers").at(0);
    EXPECT_FLOAT_EQ(defender.at("x").get<float>(), 287);
    EXPECT_FLOAT_EQ(defender.at("y").get<float>(), 527);
    EXPECT_EQ(d[2].at("match").at("inPlayers").at(0), defender);

    EXPECT_EQ(d[4].at("match").at("selectedPlayer"), 2);
    EXPECT_EQ(d[5].at("match").at("playerWithBall"), 2);
    EXPECT_EQ(d[5].at("match").at("ball").at("state"), "received");
    EXPECT_NE(findButton(d[6], "Play the Game", "buttonNormal"), nullptr);
    EXPECT_EQ(d[6].at("store").value("achievement0", 0), 1);
    EXPECT_EQ(d[7].at("screen"), "Game");
    EXPECT_EQ(d[8].at("screen"), "ModeSelection");
}

TEST_F(LessonScenarios, TrainedIsEarnedOnceOverBothLessons) {
    ASSERT_TRUE(start());
    const auto first = play("lesson_receiving.script");
    const auto second = play("lesson_passing.script");
    ASSERT_FALSE(first.dumps.empty());
    ASSERT_FALSE(second.dumps.empty());
    // One banner and one fanfare, at the first lesson's end; the second finds it earned.
    EXPECT_EQ(soundCount(first.dumps, "winSnd"), 1);
    EXPECT_EQ(soundCount(second.dumps, "winSnd"), 0);
    for (const auto& d : second.dumps) EXPECT_FALSE(hasText(d, "Trained"));
    EXPECT_EQ(second.dumps.back().at("store").value("achievement0", 0), 1);
}

}  // namespace
}  // namespace training::testing

// The decision feedback as a player meets it, through the driver's scripts in tests/scenarios:
// the prompt of a decision pause, the game-over summary with its lanes, the replay, and Blitz
// matches that score as they always did.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"
#include "training/controls/DecisionPrompt.h"
#include "training/feedback/GameOverTexts.h"
#include "training/game/Game.h"

namespace training::testing {
namespace {

using nlohmann::json;

class FeedbackScenarios : public AppFixture {
  protected:
    ScenarioResult play(const std::string& file, const std::string& mode, std::uint64_t seed) {
        driver::Driver::Options options;
        options.openMode = mode;
        options.seed = seed;
        EXPECT_TRUE(start(options));
        auto r = runScenario(*driver, readScenarioFile(file));
        EXPECT_EQ(r.status, 0) << r.errors;
        return r;
    }
};

int count(const json& texts, const std::string& text) {
    int n = 0;
    for (const auto& t : texts) n += t == text;
    return n;
}

std::vector<std::string> labels(const json& dump) {
    std::vector<std::string> out;
    for (const auto& b : dump.at("buttons")) {
        if (!b.at("label").get<std::string>().empty()) out.push_back(b.at("label"));
    }
    return out;
}

struct PauseCase {
    std::string mode;
    std::uint64_t seed;
    std::string pauseFlag;
    std::string prompt;
    bool ring;  // five figures in a position decision
    std::string kind;
};

class DecisionPause : public FeedbackScenarios, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(DecisionPause, PromptsWhatIsAskedUntilTheTapAnswersIt) {
    const PauseCase& c = GetParam();
    // Played in two parts, up to the pause's dump and on from there, so that the ring (no key
    // of the dump) can be looked at in the match while the pause lasts.
    const std::string script = readScenarioFile("decision_pause.script");
    const std::size_t dump = script.find("dump\n");
    ASSERT_NE(dump, std::string::npos);
    const std::size_t split = dump + 5;
    driver::Driver::Options options;
    options.openMode = c.mode;
    options.seed = c.seed;
    ASSERT_TRUE(start(options));
    const auto first = runScenario(*driver, script.substr(0, split));
    ASSERT_EQ(first.status, 0) << first.errors;
    ASSERT_EQ(first.dumps.size(), 1u);
    EXPECT_EQ(Game::_instance->feedback.ring().has_value(), c.ring);
    const auto rest = runScenario(*driver, script.substr(split));
    ASSERT_EQ(rest.status, 0) << rest.errors;
    ASSERT_EQ(rest.dumps.size(), 1u);

    const json& paused = first.dumps[0].at("match");
    ASSERT_EQ(paused.at("pauseFlag"), c.pauseFlag);
    EXPECT_EQ(paused.at("prompt"), c.prompt);
    // Shown once, as a player reads it: the outline is no second text.
    EXPECT_EQ(count(first.dumps[0].at("texts"), c.prompt), 1);
    EXPECT_TRUE(paused.at("decisions").empty());

    const json& answered = rest.dumps[0].at("match");
    EXPECT_TRUE(answered.at("prompt").is_null());
    EXPECT_EQ(count(rest.dumps[0].at("texts"), c.prompt), 0);
    EXPECT_FALSE(Game::_instance->feedback.ring().has_value());
    ASSERT_EQ(answered.at("decisions").size(), 1u);
    EXPECT_EQ(answered.at("decisions")[0].at("kind"), c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Pauses, DecisionPause,
    ::testing::Values(
        PauseCase{"5v2", 3, "selectPlayer", DecisionPrompt::PASS_TEXT, false, "pass"},
        PauseCase{"5v2", 4, "selectPosition", DecisionPrompt::MOVE_TEXT, true, "position"},
        PauseCase{"3v1", 1, "selectPlayer", DecisionPrompt::PASS_TEXT, false, "pass"},
        PauseCase{"3v1", 4, "selectPosition", DecisionPrompt::MOVE_TEXT, false, "position"}));

// Leaving in a pause takes what it asks away at once: the prompt and the reach ring do not
// stay over the drill while the screen waits to change.
TEST_F(FeedbackScenarios, LeavingDuringAPauseTakesThePromptAndTheRingAway) {
    driver::Driver::Options options;
    options.openMode = "5v2";
    options.seed = 4;  // a position decision: the ring shows
    ASSERT_TRUE(start(options));
    const auto r = runScenario(*driver, "wait 2200\ndump\nback\nwait 100\ndump\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_EQ(r.dumps.size(), 2u);
    ASSERT_EQ(r.dumps[0].at("match").at("prompt"), DecisionPrompt::MOVE_TEXT);
    const json& leaving = r.dumps[1];
    ASSERT_EQ(leaving.at("screen"), "Game");  // still within the leave delay
    EXPECT_TRUE(leaving.at("match").at("prompt").is_null());
    EXPECT_EQ(count(leaving.at("texts"), DecisionPrompt::MOVE_TEXT), 0);
    EXPECT_FALSE(Game::_instance->feedback.ring().has_value());
}

TEST_F(FeedbackScenarios, AnInterceptionShowsWhyWhoWasOpenAndReplaysTheMoment) {
    const auto r = play("classic_interception.script", "5v2", 1);
    ASSERT_EQ(r.dumps.size(), 4u);

    // The game-over screen.
    const json& over = r.dumps[0];
    const json& m = over.at("match");
    ASSERT_EQ(m.at("gameOver").at("reason"), "BALL INTERCEPTED");
    EXPECT_TRUE(m.at("prompt").is_null());
    EXPECT_TRUE(hasText(over, "BALL INTERCEPTED."));
    EXPECT_TRUE(hasText(over, std::string(GameOverTexts::reasonSentence("BALL INTERCEPTED"))));
    ASSERT_EQ(m.at("decisions").size(), 1u);
    const json& pass = m.at("decisions")[0];
    EXPECT_EQ(pass.at("kind"), "pass");
    EXPECT_EQ(pass.at("good"), false);
    EXPECT_EQ(pass.at("quality"), 0);
    const std::string time = GameOverTexts::seconds(pass.at("ms").get<double>());
    for (const std::string& line :
         {std::string("Passes: ") + std::to_string(m.at("passCnt").get<int>()),
          std::string("Good decisions: 0 of 1"), std::string("Average quality: 0 of 100"),
          "Decision time: " + time + " average, " + time + " fastest"}) {
        EXPECT_TRUE(hasText(over, line)) << line;
    }
    // One lane per team-mate of the user's figure: the chosen one blocked, another open.
    ASSERT_TRUE(m.at("lanes").is_array());
    std::set<int> ids;
    int chosen = 0, open = 0;
    for (const auto& lane : m.at("lanes")) {
        ids.insert(lane.at("id").get<int>());
        if (lane.at("chosen").get<bool>()) {
            ++chosen;
            EXPECT_EQ(lane.at("id"), 3);
            EXPECT_EQ(lane.at("open"), false);
        }
        open += lane.at("open").get<bool>();
    }
    EXPECT_EQ(ids, (std::set<int>{0, 2, 3, 4}));
    EXPECT_EQ(chosen, 1);
    EXPECT_GE(open, 1);
    EXPECT_EQ(labels(over), (std::vector<std::string>{"REPLAY", "PLAY AGAIN", "MAIN MENU"}));
    EXPECT_EQ(m.at("replaying"), false);

    // The replay: nothing of the overlay but the lanes, no event, no saved value.
    const json& replay = r.dumps[1];
    EXPECT_EQ(replay.at("match").at("replaying"), true);
    EXPECT_TRUE(labels(replay).empty());
    EXPECT_FALSE(hasText(replay, "BALL INTERCEPTED."));
    EXPECT_TRUE(replay.at("analytics").empty());
    EXPECT_EQ(replay.at("store"), over.at("store"));
    EXPECT_EQ(replay.at("match").at("lanes"), m.at("lanes"));

    // Back as it was.
    const json& back = r.dumps[2];
    EXPECT_EQ(back.at("match").at("replaying"), false);
    EXPECT_EQ(back.at("buttons"), over.at("buttons"));
    EXPECT_EQ(back.at("texts"), over.at("texts"));
    EXPECT_TRUE(back.at("analytics").empty());
    EXPECT_EQ(back.at("store"), over.at("store"));
    for (const char* key : {"state", "score", "passCnt", "gameOver", "decisions", "lanes",
                            "outPlayers", "inPlayers", "ball"}) {
        EXPECT_EQ(back.at("match").at(key), m.at(key)) << key;
    }

    // PLAY AGAIN: a new match starts with no decision and no lanes.
    const json& again = r.dumps[3].at("match");
    EXPECT_EQ(again.at("state"), "play");
    EXPECT_TRUE(again.at("decisions").empty());
    EXPECT_TRUE(again.at("lanes").is_null());
    EXPECT_EQ(again.at("replaying"), false);
}

TEST_F(FeedbackScenarios, LessonsPromptNothingAndRecordNothing) {
    ASSERT_TRUE(start());
    for (const char* file : {"lesson_receiving.script", "lesson_passing.script"}) {
        const auto r = runScenario(*driver, readScenarioFile(file));
        ASSERT_EQ(r.status, 0) << r.errors;
        for (const auto& d : r.dumps) {
            if (!d.at("match").is_object()) continue;
            EXPECT_TRUE(d.at("match").at("prompt").is_null()) << file;
            EXPECT_TRUE(d.at("match").at("decisions").empty()) << file;
            for (const char* text : {DecisionPrompt::PASS_TEXT, DecisionPrompt::MOVE_TEXT}) {
                EXPECT_FALSE(hasText(d, text)) << file;
            }
        }
    }
}

TEST_F(FeedbackScenarios, TheLessonsOwnDecisionPauseHasNoPrompt) {
    ASSERT_TRUE(start());
    // The passing lesson up to its step 5; its next tap pauses for the pass and answers it in
    // the same step, so the pause is made here as the lesson makes it.
    const std::string script = readScenarioFile("lesson_passing.script");
    std::size_t end = 0;
    for (int i = 0; i < 3; ++i) end = script.find("dump\n", end) + 5;
    const auto r = runScenario(*driver, script.substr(0, end));
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_EQ(r.dumps.back().at("match").at("tutorial").at("progress"), 5);
    Game::_instance->pauseGame(PauseFlag::SelectPlayer);
    driver->steps(30);
    const json d = driver->dump();
    EXPECT_EQ(d.at("match").at("pauseFlag"), "selectPlayer");
    EXPECT_TRUE(d.at("match").at("prompt").is_null());
    EXPECT_FALSE(Game::_instance->feedback.ring().has_value());
}

// The points, passes and clock of 29 s of play, as the match scored them before it had any
// decision feedback (the 3v1Blitz run since a tap on a team-mate's drawn figure passes to it,
// which gives that run two more passes).
struct BlitzCase {
    std::string mode;
    std::uint64_t seed;
    int score, passes;
    std::string clock;
};

class BlitzPoints : public FeedbackScenarios, public ::testing::WithParamInterface<BlitzCase> {};

TEST_P(BlitzPoints, AreWhatTheyWereAndTheEndHasNoLanesNorReplay) {
    const BlitzCase& c = GetParam();
    const auto r = play("blitz_points.script", c.mode, c.seed);
    ASSERT_EQ(r.dumps.size(), 2u);
    const json& m = r.dumps[0].at("match");
    EXPECT_EQ(m.at("score"), c.score);
    EXPECT_EQ(m.at("passCnt"), c.passes);
    EXPECT_EQ(m.at("mistakesCnt"), 0);
    EXPECT_EQ(m.at("blitzClock"), c.clock);
    // Its decisions are recorded all the same, and never prompted.
    std::set<std::string> kinds;
    for (const auto& d : m.at("decisions")) kinds.insert(d.at("kind"));
    EXPECT_EQ(kinds, (std::set<std::string>{"blitzPass", "move"}));
    EXPECT_TRUE(m.at("prompt").is_null());

    const json& end = r.dumps[1];
    EXPECT_EQ(end.at("match").at("gameOver").at("reason"), "TIME OVER");
    EXPECT_TRUE(hasText(end, std::string(GameOverTexts::reasonSentence("TIME OVER"))));
    EXPECT_TRUE(end.at("match").at("lanes").is_null());
    EXPECT_EQ(labels(end), (std::vector<std::string>{"PLAY AGAIN", "MAIN MENU"}));
}

INSTANTIATE_TEST_SUITE_P(Matches, BlitzPoints,
                         ::testing::Values(BlitzCase{"5v2Blitz", 1, 720, 7, "09:50"},
                                           BlitzCase{"3v1Blitz", 3, 4790, 28, "06:25"}));

}  // namespace
}  // namespace training::testing

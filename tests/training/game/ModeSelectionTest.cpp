// The mode selection screen: four modes with their best scores, one choice, the way back.
#include <gtest/gtest.h>

#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"
#include "training/Main.h"
#include "training/ModeSelection.h"
#include "training/SaveLoadGame.h"
#include "training/game/Game.h"

namespace training::testing {
namespace {

using nlohmann::json;

class ModeSelectionScreen : public AppFixture {
  protected:
    // Does not wait after switching screens, so the buttons are still sliding in when it returns.
    // Tests that need them at rest wait 1100 ms first. False means the application did not start
    // and no screen was opened.
    bool openScreen() {
        if (!start()) return false;
        Main::_instance->gotoScreen(ScreenId::ModeSelection);
        return true;
    }
    // The name changes only when a transition is over: 700 ms after a mode is pressed it is still
    // "ModeSelection", and by 900 ms it is "Game".
    std::string screen() const { return Main::_instance->currentScreen()->name(); }
};

// Whole records are compared, so an extra or missing key fails as well as a wrong number. An
// unknown mode must give a null record, not some default match.
TEST(ModeSelectionRecords, EachModeItsSides) {
    struct Case {
        const char* mode;
        int out, in;
    };
    for (const Case& c :
         {Case{"3v1", 3, 1}, Case{"3v1Blitz", 3, 1}, Case{"5v2", 5, 2}, Case{"5v2Blitz", 5, 2}}) {
        const auto r = ModeSelection::matchRecord(c.mode);
        EXPECT_EQ(r, (json{{"outPlayers", c.out}, {"inPlayers", c.in}, {"mode", c.mode}}));
    }
    EXPECT_TRUE(ModeSelection::matchRecord("4v4").is_null());
}

TEST_F(ModeSelectionScreen, FourModesWithTheirBestScoresSlideIn) {
    ASSERT_TRUE(openScreen());
    // The score can be stored only once the application is up, and the screen is open by then, so
    // it is entered again to show the new value.
    SaveLoadGame::writeParameter("5v2Blitz", 4520);
    Main::_instance->gotoScreen(ScreenId::ModeSelection);
    driver->wait(1100);
    const json d = driver->dump();
    // The rows are 114 units apart from 320 down, and the list also fixes their order from top to
    // bottom.
    const struct {
        const char* label;
        float y;
    } rows[] = {
        {"3v1 CLASSIC", 320}, {"3v1 BLITZ", 434}, {"5v2 BLITZ", 548}, {"5v2 Beginner", 662}};
    for (const auto& r : rows) {
        const json* b = findButton(d, r.label, "buttonNormal");
        ASSERT_NE(b, nullptr) << r.label;
        EXPECT_NEAR(b->at("x").get<double>(), 320, 0.5) << r.label;
        EXPECT_NEAR(b->at("y").get<double>(), r.y, 0.5) << r.label;
    }
    EXPECT_TRUE(hasText(d, "4520"));
    EXPECT_TRUE(hasText(d, "0"));
    EXPECT_NE(findButton(d, "", "pauseButtonNormal"), nullptr);
}

TEST_F(ModeSelectionScreen, APressDuringTheSlideInStartsThatMode) {
    ASSERT_TRUE(openScreen());
    driver->wait(600);
    const json d = driver->dump();
    const json* b = findButton(d, "3v1 BLITZ");
    ASSERT_NE(b, nullptr);
    // The resting place is x 320. Between 330 and 640 the button is visibly short of it but its
    // centre is already on the canvas, so the press below meets a moving button.
    ASSERT_GT(b->at("x").get<double>(), 330);  // still on its way in
    ASSERT_LT(b->at("x").get<double>(), 640);
    std::string error;
    ASSERT_TRUE(driver->press("3v1 BLITZ", &error)) << error;
    driver->wait(700);
    EXPECT_EQ(screen(), "ModeSelection");
    driver->wait(200);
    ASSERT_EQ(screen(), "Game");
    // The match must receive the same record that matchRecord gives for this mode.
    EXPECT_EQ(Game::_instance->data,
              (json{{"outPlayers", 3}, {"inPlayers", 1}, {"mode", "3v1Blitz"}}));
}

TEST_F(ModeSelectionScreen, OnlyTheFirstOfTwoPressesCounts) {
    ASSERT_TRUE(openScreen());
    driver->wait(1100);
    std::string error;
    ASSERT_TRUE(driver->press("3v1 BLITZ", &error)) << error;
    // The second press is itself expected to succeed, because the button is still there to be hit.
    // Only its effect is ignored, which the mode of the match proves.
    EXPECT_TRUE(driver->press("5v2 Beginner", &error)) << error;
    driver->wait(900);
    ASSERT_EQ(screen(), "Game");
    EXPECT_EQ(Game::_instance->data.value("mode", ""), "3v1Blitz");
}

TEST_F(ModeSelectionScreen, TheClassicThreeFigureModeIsOffered) {
    ASSERT_TRUE(openScreen());
    driver->wait(1100);
    std::string error;
    ASSERT_TRUE(driver->press("3v1 CLASSIC", &error)) << error;
    driver->wait(900);
    ASSERT_EQ(screen(), "Game");
    EXPECT_EQ(Game::_instance->data.value("mode", ""), "3v1");
}

TEST_F(ModeSelectionScreen, BackLeadsToTheStartMenuAndPlayLeadsHere) {
    ASSERT_TRUE(openScreen());
    driver->wait(1100);
    std::string error;
    ASSERT_TRUE(driver->back(&error)) << error;
    driver->wait(900);
    ASSERT_EQ(screen(), "StartScreen");
    // The start menu is already the current screen here; this second wait gives it time to settle
    // before PLAY is pressed.
    driver->wait(900);
    ASSERT_TRUE(driver->press("PLAY", &error)) << error;
    driver->wait(900);
    EXPECT_EQ(screen(), "ModeSelection");
}

TEST_F(ModeSelectionScreen, FromTheStartMenuIntoAMatchAndOut) {
    ASSERT_TRUE(start());
    // The script leaves four dumps in order: the mode selection, the running match, the match just
    // after the back button, and the start menu.
    auto r = runScenario(*driver, readScenarioFile("play_and_leave.script"));
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_EQ(r.dumps.size(), 4u);
    EXPECT_EQ(r.dumps[0].at("screen"), "ModeSelection");
    const json& match = r.dumps[1].at("match");
    EXPECT_EQ(r.dumps[1].at("screen"), "Game");
    EXPECT_EQ(match.at("mode"), "5v2");
    EXPECT_EQ(match.at("gameType"), "classic");
    EXPECT_EQ(match.at("outPlayers").size(), 5u);
    EXPECT_EQ(match.at("inPlayers").size(), 2u);
    EXPECT_EQ(match.at("myPlayer"), 1);
    EXPECT_TRUE(match.at("blitzClock").is_null());
    EXPECT_TRUE(match.at("tutorial").is_null());
    // Other events may be recorded around it, so the whole list is searched for a start event with
    // this mode.
    bool started = false;
    for (const auto& a : r.dumps[1].at("analytics")) {
        started |= a.at("event") == "start" && a.at("props").at("gameMode") == "5v2";
    }
    EXPECT_TRUE(started);
    // The back button: the match stands still for a second, then the start menu.
    EXPECT_EQ(r.dumps[2].at("match").at("pauseFlag"), "exit");
    EXPECT_EQ(r.dumps[3].at("screen"), "StartScreen");
    EXPECT_TRUE(r.dumps[3].at("match").is_null());
}

}  // namespace
}  // namespace training::testing

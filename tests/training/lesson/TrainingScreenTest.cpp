// The training selection screen: two lessons, one choice, the way back.
#include <gtest/gtest.h>

#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"
#include "training/Main.h"
#include "training/TrainingScreen.h"
#include "training/game/Game.h"

namespace training::testing {
namespace {

using nlohmann::json;

// Each test calls start() first and then works through driver with short scenario scripts. Because
// fromTheStartMenu() begins with a restart, it can be called again from any screen, which lets a
// test loop over several lessons.
class TrainingSelection : public AppFixture {
  protected:
    std::string screen() const { return Main::_instance->currentScreen()->name(); }
    // From the start menu's "TRAINING", once the selection has slid in.
    json fromTheStartMenu() {
        // The press comes after a wait of 900, and the dump after a further 1700, so the positions
        // read from it are those of buttons at rest.
        auto r = runScenario(*driver, "restart\nwait 900\npress TRAINING\nwait 1700\ndump\n");
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns json.
        EXPECT_EQ(r.status, 0) << r.errors;
        return r.dumps.empty() ? json() : r.dumps.front();
    }
};

TEST(TrainingScreenRecords, EachLessonItsStart) {
    // Whole records are compared, so an extra or missing key fails as well as a wrong value. The
    // two lessons differ in tutorialStart alone: -1 for receiving, 4 for passing.
    const json base = {{"outPlayers", 3}, {"inPlayers", 1}, {"mode", "3v1"}, {"tutorial", 1}};
    json receiving = base, passing = base;
    receiving["tutorialStart"] = -1;
    passing["tutorialStart"] = 4;
    EXPECT_EQ(TrainingScreen::lessonRecord(TrainingScreen::Action::Receiving), receiving);
    EXPECT_EQ(TrainingScreen::lessonRecord(TrainingScreen::Action::Passing), passing);
    // Back starts no lesson, so its record is a null json, not an empty object.
    EXPECT_TRUE(TrainingScreen::lessonRecord(TrainingScreen::Action::Back).is_null());
}

TEST_F(TrainingSelection, TrainingOnTheStartMenuShowsBothLessons) {
    ASSERT_TRUE(start());
    const json d = fromTheStartMenu();
    ASSERT_EQ(d.at("screen"), "TrainingScreen");
    const struct {
        const char* title;
        const char* subtitle;
        float y;
    } lessons[] = {{"BALL RECEIVING", "Moving to Passlines", 420},
                   {"PASSING", "Creating Space", 665}};
    for (const auto& l : lessons) {
        const json* b = findButton(d, l.title, "buttonNormal");
        ASSERT_NE(b, nullptr) << l.title;
        EXPECT_NEAR(b->at("x").get<double>(), 320, 0.5) << l.title;
        EXPECT_NEAR(b->at("y").get<double>(), l.y, 0.5) << l.title;
        EXPECT_TRUE(hasText(d, l.subtitle)) << l.title;
    }
    const json* back = findButton(d, "", "pauseButtonNormal");
    ASSERT_NE(back, nullptr);
    EXPECT_NEAR(back->at("y").get<double>(), 40, 0.5);
    // The sound buttons stand one place left of the back button.
    for (const auto& b : d.at("buttons")) {
        // Either texture name is accepted, so the check holds whichever of the two a sound button
        // shows.
        if (b.at("texture") == "muteNormal" || b.at("texture") == "unmuteNormal") {
            EXPECT_LT(b.at("x").get<double>(), back->at("x").get<double>());
        }
    }
}

TEST_F(TrainingSelection, EachButtonOpensItsLesson) {
    ASSERT_TRUE(start());
    const struct {
        const char* title;
        int tutorialStart;
    } cases[] = {{"BALL RECEIVING", -1}, {"PASSING", 4}};
    for (const auto& c : cases) {
        // Going through the start menu again takes the second case out of the Game screen that the
        // first one ended in.
        fromTheStartMenu();
        // The two dumps bracket the change of screen: after 700 the selection is still current,
        // after 900 in all the game is.
        auto r = runScenario(
            *driver, std::string("press ") + c.title + "\nwait 700\ndump\nwait 200\ndump\n");
        // Must stop the test on failure, since the lines below index into dumps.
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(r.dumps[0].at("screen"), "TrainingScreen") << c.title;
        bool click = false;
        for (const auto& s : r.dumps[0].at("sounds")) click |= s.at("id") == "btnSnd";
        EXPECT_TRUE(click) << c.title;
        ASSERT_EQ(r.dumps[1].at("screen"), "Game") << c.title;
        EXPECT_EQ(Game::_instance->data.at("tutorialStart"), c.tutorialStart) << c.title;
        EXPECT_TRUE(Game::_instance->isTutorial);
    }
}

// The second press comes 100 after the first, well before the screen changes. The last wait brings
// the total past the 900 by which a lesson has opened, and a tutorialStart of -1, not 4, shows
// that the second press was ignored.
TEST_F(TrainingSelection, OnlyTheFirstOfTwoQuickPressesCounts) {
    ASSERT_TRUE(start());
    fromTheStartMenu();
    // The passing button, leaving to the left, is still under the second tap.
    auto r = runScenario(*driver, "press BALL RECEIVING\nwait 100\npress PASSING\nwait 1000\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // name() yields a C string, so the characters have to be compared; ASSERT_EQ would compare
    // addresses.
    ASSERT_STREQ(Main::_instance->currentScreen()->name(), "Game");
    EXPECT_EQ(Game::_instance->data.at("tutorialStart"), -1);
    EXPECT_EQ(TrainingScreen::action, TrainingScreen::Action::Receiving);
}

TEST_F(TrainingSelection, BackReturnsToTheStartMenu) {
    ASSERT_TRUE(start());
    fromTheStartMenu();
    // Leaving by the back way is held to the same bracket as a lesson: still here at 700, gone by
    // 900.
    auto r = runScenario(*driver, "back\nwait 700\ndump\nwait 200\ndump\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.dumps[0].at("screen"), "TrainingScreen");
    EXPECT_EQ(r.dumps[1].at("screen"), "StartScreen");
}

TEST_F(TrainingSelection, ChoiceStartsAgainWithANewApplication) {
    ASSERT_TRUE(start());
    // The static is set to the value that is not the default, otherwise the reset made by the
    // restart could not be seen.
    TrainingScreen::action = TrainingScreen::Action::Passing;
    ASSERT_TRUE(driver->restart());
    EXPECT_EQ(TrainingScreen::action, TrainingScreen::Action::Receiving);
}

}  // namespace
}  // namespace training::testing

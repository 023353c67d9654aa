#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"
#include "training/HowToPlay.h"
#include "training/Main.h"

namespace training::testing {
namespace {

using nlohmann::json;

class AppStart : public AppFixture {};

TEST_F(AppStart, FirstRunShowsInstructionsThenLaterRunsTheStartScreen) {
    ASSERT_TRUE(start());
    auto r = runScenario(*driver, readScenarioFile("first_run.script"));
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_EQ(r.dumps.size(), 4u);
    const json& first = r.dumps[0];
    EXPECT_EQ(first.at("screen"), "HowToPlay");
    EXPECT_FALSE(first.at("loading"));
    EXPECT_EQ(first.at("store").at("runs"), 1);
    for (const char* mode : {"3v1", "3v1Blitz", "5v2", "5v2Blitz"}) {
        EXPECT_EQ(first.at("store").at(mode), 0) << mode;
    }
    // Music and crowd loops are not needed for the first screen: they start once it has been
    // up a second, at their own volumes.
    for (const auto& s : first.at("sounds")) {
        EXPECT_NE(s.at("id"), "musicSnd");
        EXPECT_NE(s.at("id"), "bgSnd");
    }
    bool music = false, crowd = false;
    for (const auto& s : r.dumps[1].at("sounds")) {
        if (s.at("id") == "musicSnd") music = s.at("volume").get<double>() == 0.3;
        if (s.at("id") == "bgSnd") crowd = s.at("volume").get<double>() == 1.0;
    }
    EXPECT_TRUE(music);
    EXPECT_TRUE(crowd);

    // After "restart" the same device starts on the start menu.
    EXPECT_EQ(r.dumps[2].at("screen"), "StartScreen");
    bool reached = false;
    for (const auto& a : r.dumps[2].at("analytics"))
        reached |= a.at("event") == "Reach Start Screen";
    EXPECT_TRUE(reached);
    for (const char* label :
         {"PLAY", "MISSIONS", "HOW TO PLAY", "TRAINING", "WEBSITE LINK", "PROGRESS"}) {
        const json* b = findButton(r.dumps[3], label, "buttonNormal");
        ASSERT_NE(b, nullptr) << label;
        EXPECT_NEAR(b->at("x").get<double>(), 320, 0.5) << label;
    }
}

// PROGRESS stands below WEBSITE LINK, as far below it as the entries above stand apart, and
// slides in from the right as the entries alternate; a 4:3 tablet shows the whole 640 x 960
// canvas in a centred column, so the entries keep their spacing there too.
TEST_F(AppStart, ProgressStandsBelowTheWebLinkOnEveryShape) {
    // The tall phone is scaled by its width, so its canvas ends at 2532 * 640 / 1170 = 1385. The
    // tablet is scaled by its height, 1024 / 960, and keeps the bottom at 960.
    const struct {
        int width, height;
        double step, bottom;  // between entries; the visible canvas's bottom
    } shapes[] = {{640, 960, 114, 960}, {1170, 2532, 114, 1385}, {768, 1024, 114, 960}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        driver::Driver::Options options;
        options.width = shape.width;
        options.height = shape.height;
        // Ends the previous application before its store is replaced. start() alone would build
        // the new driver while the old one still existed.
        driver.reset();
        std::filesystem::remove(storePath());
        { std::ofstream(storePath()) << R"({"runs": 1})"; }
        ASSERT_TRUE(start(options));
        // The first dump falls inside the 0.8 s slide-in and the second, at 1000 ms, after it.
        auto r = runScenario(*driver, "wait 300\ndump\nwait 700\ndump\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        const json* sliding = findButton(r.dumps[0], "PROGRESS");
        ASSERT_NE(sliding, nullptr);
        // The entry rests at x 320, so being more than 20 beyond that shows it is still moving in.
        EXPECT_GT(sliding->at("x").get<double>(), 320 + 20) << "comes in from the right";
        std::vector<double> ys;
        for (const char* label :
             {"PLAY", "MISSIONS", "HOW TO PLAY", "TRAINING", "WEBSITE LINK", "PROGRESS"}) {
            const json* b = findButton(r.dumps[1], label, "buttonNormal");
            ASSERT_NE(b, nullptr) << label;
            ys.push_back(b->at("y").get<double>());
        }
        const double step = ys[1] - ys[0];
        if (shape.step > 0) {
            EXPECT_NEAR(step, shape.step, 0.01);
        } else {
            EXPECT_LT(step, 114) << "shrunk to fit";
        }
        // Every gap is compared with the first, so PROGRESS cannot stand closer or further than
        // the others.
        for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_NEAR(ys[i] - ys[i - 1], step, 0.01);
        // The button is 104 high, times the stack's scale (step / 114).
        EXPECT_LE(ys.back() + 52 * step / 114, shape.bottom - 7);
    }
}

TEST_F(AppStart, MenuEntriesLeadToTheirScreens) {
    ASSERT_TRUE(start());
    const struct {
        const char* entry;
        const char* screen;
    } cases[] = {
        {"MISSIONS", "Missions"}, {"HOW TO PLAY", "HowToPlay"}, {"PROGRESS", "ProgressScreen"}};
    // Each script restarts the application, so an entry is tried from a fresh menu. The 1700 ms
    // wait covers both slides, 1.6 s together, with a little to spare.
    for (const auto& c : cases) {
        // The menu slides out (0.8 s), then the next screen slides in (0.8 s).
        const std::string script = "restart\nwait 900\npress " + std::string(c.entry) +
                                   "\nwait 1700\ndump\nback\nwait 900\ndump\n";
        auto r = runScenario(*driver, script);
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(r.dumps[0].at("screen"), c.screen) << c.entry;
        EXPECT_EQ(r.dumps[1].at("screen"), "StartScreen") << c.entry;
    }
}

TEST_F(AppStart, TwoPressesDuringTheSlideOutLeadToTheLastOne) {
    ASSERT_TRUE(start());
    // The second press starts the 0.8 s again. The first dump comes 800 ms after the first press
    // but only 700 ms after the second, so the menu is still current; 200 ms later Missions is.
    auto r = runScenario(*driver,
                         "restart\nwait 900\npress HOW TO PLAY\nwait 100\n"
                         "press MISSIONS\nwait 700\ndump\nwait 200\ndump\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.dumps[0].at("screen"), "StartScreen");  // 0.8 s after the last press, not before
    EXPECT_EQ(r.dumps[1].at("screen"), "Missions");
}

TEST_F(AppStart, WebsiteLinkOpensThePageAndTheMenuStays) {
    ASSERT_TRUE(start());
    auto r = runScenario(*driver, "restart\nwait 900\npress WEBSITE LINK\nwait 900\ndump\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // The headless platform keeps a list of the pages it was asked to open. Exactly one entry is
    // required before the list is indexed.
    ASSERT_EQ(driver->platform().openedUrls().size(), 1u);
    // Only part of the path is compared, so the rest of the address may change.
    EXPECT_NE(driver->platform().openedUrls()[0].find("/en/tamsinor/"), std::string::npos);
    EXPECT_EQ(r.dumps[0].at("screen"), "StartScreen");
    ASSERT_NE(findButton(r.dumps[0], "PLAY"), nullptr);
    bool click = false;
    for (const auto& s : r.dumps[0].at("sounds")) click |= s.at("id") == "btnSnd";
    EXPECT_TRUE(click);
}

TEST_F(AppStart, PagesTurnOnTapsAndComeRoundAgain) {
    ASSERT_TRUE(start());
    // With no saved state the application is on the instructions right after starting, so the cast
    // succeeds without any navigation.
    auto* screen = dynamic_cast<HowToPlay*>(Main::_instance->currentScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->imageCnt, 1);
    driver->wait(1000);
    // There are three pages: from page 1 the taps give 2 and 3, wrap to 1, and reach 2 again.
    for (int expected : {2, 3, 1, 2}) {
        driver->tap(320, 500);
        EXPECT_EQ(screen->imageCnt, expected);
    }
    // A held, dragged touch turns exactly one page, when it begins.
    driver->phase(engine::TouchPhase::Began, 320, 500);
    driver->phase(engine::TouchPhase::Moved, 200, 600);
    driver->phase(engine::TouchPhase::Ended, 200, 600);
    // One page on from 2. Had the move or the release counted too, the number would have gone past
    // 3.
    EXPECT_EQ(screen->imageCnt, 3);
    auto r = runScenario(*driver, "back\nwait 900\ndump\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.dumps[0].at("screen"), "StartScreen");
}

TEST_F(AppStart, DamagedStoreIsKeptAsideAndPlayGoesOn) {
    {
        std::ofstream damaged(storePath());
        // Without its closing brace the text is not valid JSON, so neither the run count nor the
        // score in it is taken over.
        damaged << "{\"runs\": 1, \"3v1\": 25";  // cut off mid-write
    }
    ASSERT_TRUE(start());
    auto r = runScenario(*driver, "dump\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // Nothing readable survived, so this is a first run again; the damaged file is kept.
    EXPECT_EQ(r.dumps[0].at("screen"), "HowToPlay");
    // This 1 is the count of the new first run, not the value from the damaged file.
    EXPECT_EQ(r.dumps[0].at("store").at("runs"), 1);
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        // Looks for the word anywhere in the name, leaving the exact form of the kept file's name
        // open.
        keptAside |= entry.path().filename().string().find("damaged") != std::string::npos;
    }
    EXPECT_TRUE(keptAside);
}

TEST_F(AppStart, BadScriptLineIsReportedWithItsNumber) {
    ASSERT_TRUE(start());
    auto r = runScenario(*driver, "wait 10\n# a comment\n\nfly 3\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.errors, "error: line 4: unknown command \"fly\"\n");
    // A known command that cannot be carried out ends with the same status and also names its
    // line.
    r = runScenario(*driver, "press NO SUCH BUTTON\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find("line 1"), std::string::npos);
}

}  // namespace
}  // namespace training::testing

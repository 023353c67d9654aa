#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/screenshots/ScreenshotCheck.h"
#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"

namespace training::testing {
namespace {

using nlohmann::json;

// Menu screens rendered off screen and checked for what a player must see.
class MenuScreenshots : public AppFixture {
  protected:
    // Plays the script, then shoots; returns the last dump.
    json shoot(const std::string& script, const std::string& name, Shot& shot) {
        const std::string path = std::string(TAMSINOR_SCREENSHOT_DIR) + "/" + name + ".png";
        auto r = runScenario(*driver, script + "\nscreenshot " + path + "\ndump\n");
        EXPECT_EQ(r.status, 0) << r.errors;
        shot = readShot(path);
        return r.dumps.empty() ? json() : r.dumps.back();
    }
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(start());
        if (!driver->platform().hasGpu()) {
            GTEST_SKIP() << "no off-screen GL here: " << driver->platform().gpuError();
        }
    }
};

// Every visible button's centre shows the button, not the pitch behind it.
void expectButtonsDrawn(const json& dump, const Shot& shot) {
    int checked = 0;
    for (const auto& b : dump.at("buttons")) {
        const int x = static_cast<int>(b.at("x").get<double>());
        const int y = static_cast<int>(b.at("y").get<double>());
        if (x < 0 || y < 0 || x >= shot.pixels.width || y >= shot.pixels.height) continue;
        // Beside a wide menu button, or just below a round one, is pitch.
        const bool menu = b.at("texture") == "buttonNormal";
        const auto inside = shot.at(x - (menu ? 120 : 0), y);
        const auto outside = menu ? shot.at(4, y) : shot.at(x, y + 45);
        EXPECT_TRUE(Shot::pitchGreen(outside)) << "beside button at " << x << "," << y;
        EXPECT_GT(Shot::difference(inside, outside), 60)
            << "button " << b.at("label") << " at " << x << "," << y;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(MenuScreenshots, HowToPlayShowsItsPageTitleAndButtons) {
    Shot shot;
    const json d = shoot("wait 2000", "howtoplay", shot);
    ASSERT_EQ(d.at("screen"), "HowToPlay");
    EXPECT_GT(shot.distinctColours(), 40u);
    EXPECT_TRUE(Shot::pitchGreen(shot.at(8, 900)));    // the pitch reaches the bottom
    EXPECT_FALSE(Shot::pitchGreen(shot.at(60, 700)));  // the page's panel, below its diagram
    expectButtonsDrawn(d, shot);
}

TEST_F(MenuScreenshots, StartScreenShowsFiveEntries) {
    Shot shot;
    const json d = shoot("restart\nwait 1000", "start", shot);
    ASSERT_EQ(d.at("screen"), "StartScreen");
    EXPECT_GT(shot.distinctColours(), 40u);
    expectButtonsDrawn(d, shot);
    // Entries stand one above the other, centred, with pitch between the columns' ends.
    for (int y : {320, 434, 548, 662, 776}) {
        EXPECT_FALSE(Shot::pitchGreen(shot.at(320, y + 30))) << y;
        EXPECT_TRUE(Shot::pitchGreen(shot.at(20, y))) << y;
    }
}

TEST_F(MenuScreenshots, MissionsShowsRowsAndACup) {
    {
        std::ofstream store(storePath());
        store << R"({"runs": 1, "achievement0": 1})";
    }
    driver.reset();
    ASSERT_TRUE(start());
    Shot shot;
    const json d = shoot("wait 900\npress MISSIONS\nwait 2000", "missions", shot);
    ASSERT_EQ(d.at("screen"), "Missions");
    EXPECT_GT(shot.distinctColours(), 40u);
    // Rows fill the list window below the header; the window ends above y 290 + 438.
    EXPECT_FALSE(Shot::pitchGreen(shot.at(320, 290 + 35)));
    EXPECT_TRUE(Shot::pitchGreen(shot.at(320, 290 + 438 + 20)) ||
                !Shot::pitchGreen(shot.at(320, 793 - 10)));  // the lower arrow may sit there
    // The cup of mission 0 stands at the row's left: gold, not the row's blue.
    const auto cup = shot.at((640 - 520) / 2 + 10 + 30, 290 + 30);
    EXPECT_GT(cup.r, cup.b + 40) << cup.r << "," << cup.g << "," << cup.b;
    expectButtonsDrawn(d, shot);
}

}  // namespace
}  // namespace training::testing

// The settings as they look: the settings screen, a game over in larger text and a
// left-handed match, rendered for review (beside the test binary) and checked where a
// player would see a mistake - the corner buttons on the side the hand asks for.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/screenshots/ScreenshotCheck.h"
#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"
#include "training/settings/Settings.h"

namespace training::testing {
namespace {

using nlohmann::json;

class SettingsScreenshots : public AppFixture {
  protected:
    Shot shoot(const json& store, const std::string& mode, const std::string& script,
               const std::string& name) {
        driver.reset();
        std::filesystem::remove(storePath());
        {
            std::ofstream out(storePath());
            out << store.dump();
        }
        driver::Driver::Options o;
        o.openMode = mode;
        EXPECT_TRUE(start(o));
        const auto r = runScenario(*driver, script);
        EXPECT_EQ(r.status, 0) << r.errors;
        const std::string path = std::string(TAMSINOR_SCREENSHOT_DIR) + "/" + name + ".png";
        std::string error;
        EXPECT_TRUE(driver->screenshot(path, &error)) << error;
        return readShot(path);
    }
    // Something drawn over the pitch around a canvas point (a button's face is white).
    static bool buttonAt(const Shot& s, int x, int y) {
        int light = 0;
        for (int dy = -12; dy <= 12; dy += 4) {
            for (int dx = -12; dx <= 12; dx += 4) {
                const auto c = s.at(x + dx, y + dy);
                light += c.r > 200 && c.g > 200 && c.b > 180;
            }
        }
        return light > 10;
    }
};

TEST_F(SettingsScreenshots, TheSettingsScreenShowsItsRows) {
    const Shot s = shoot({{"runs", 1}}, "",
                         "wait-for settings\nsettings\nwait-for back\nwait 900\n", "settings");
    EXPECT_GT(s.distinctColours(), 40u);
    // The gear led here; the back button in the right corner, the switches down the middle.
    EXPECT_TRUE(buttonAt(s, 596, 40));
    for (int y : {400, 520, 640}) EXPECT_TRUE(buttonAt(s, 270, y)) << y;
}

TEST_F(SettingsScreenshots, ALeftHandedMatchHasItsButtonsOnTheLeft) {
    // The pause button in the corner, the sound button beside it; the score takes the other
    // corner, so the check across is where the sound button would be.
    struct Case {
        bool leftHanded;
        int pauseX, soundX, acrossX;
    };
    for (const Case& c : {Case{true, 44, 121, 519}, Case{false, 596, 519, 121}}) {
        SCOPED_TRACE(c.leftHanded);
        const Shot s =
            shoot({{"runs", 1}, {Settings::LEFT_HANDED_KEY, c.leftHanded ? 1 : 0}}, "5v2",
                  "wait 2200\n", c.leftHanded ? "match-left-handed" : "match-right-handed");
        EXPECT_TRUE(buttonAt(s, c.pauseX, 40));
        EXPECT_TRUE(buttonAt(s, c.soundX, 40));
        EXPECT_FALSE(buttonAt(s, c.acrossX, 40));
    }
}

TEST_F(SettingsScreenshots, ALargerTextGameOverIsDrawn) {
    const Shot s = shoot({{"runs", 1}, {Settings::LARGER_TEXT_KEY, 1}}, "5v2",
                         "wait 12000\nwait-for MAIN MENU\nwait 1500\n", "game-over-larger-text");
    EXPECT_GT(s.distinctColours(), 40u);
    // The three buttons of the overlay, the last one still on the canvas.
    for (int y : {676 + 24, 780 + 24, 884 + 24}) EXPECT_TRUE(buttonAt(s, 320, y)) << y;
}

}  // namespace
}  // namespace training::testing

// The threshold result rendered off screen on a 2:3 screen and a tall phone: the title, the
// number in gold with the lines under it on the pitch, and the two buttons, apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/screenshots/ScreenshotCheck.h"
#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"
#include "training/Main.h"

namespace training::testing {
namespace {

using nlohmann::json;

// Seeds a store with two finished threshold tests, starts the application at each shape, jumps
// straight to the result screen and checks it twice: the dump for its texts and button positions,
// the rendered picture for colours at those places. Positions are canvas units, 640 across, so
// picture lookups go through the fixture's scale, which has to be set before the first one.
struct Shape {
    int width, height;
};

class ThresholdScreenshots : public AppFixture, public ::testing::WithParamInterface<Shape> {
  protected:
    double scale = 1;
    // Takes canvas coordinates and truncates to a pixel: at width 1170 the scale is 1.828125, so
    // canvas x 320 reads pixel 585.
    Shot::Rgb at(const Shot& shot, double x, double y) const {
        return shot.at(static_cast<int>(x * scale), static_cast<int>(y * scale));
    }
};

TEST_P(ThresholdScreenshots, TheResultStandsOnThePitchInGold) {
    json history = json::array();
    // Oldest first: the last record, 3.3, is expected as the current number and 3.6 as the
    // previous one.
    for (const double t : {3.6, 3.3}) {
        history.push_back({{"kind", "threshold"},
                           {"mode", "3v1"},
                           {"date", "2024-06-01T10:00:00"},
                           {"decisions", 30},
                           {"goodDecisions", 24},
                           {"threshold", t},
                           {"reversals", 8}});
    }
    // The temporary stream closes at the end of this statement, so the store is complete on disk
    // before the application starts.
    std::ofstream(storePath()) << json{{"runs", 1}, {"history", history}}.dump();
    driver::Driver::Options o;
    o.width = GetParam().width;
    o.height = GetParam().height;
    ASSERT_TRUE(start(o));
    // Only a started driver has a platform to ask; without a GPU the text checks are skipped too.
    if (!driver->platform().hasGpu()) GTEST_SKIP() << driver->platform().gpuError();
    scale = o.width / 640.0;
    driver->wait(900);
    Main::_instance->gotoScreen(ScreenId::ThresholdResult, Record{{"mode", "3v1"}});
    const std::string path = std::string(TAMSINOR_SCREENSHOT_DIR) + "/threshold-result-" +
                             std::to_string(o.width) + "x" + std::to_string(o.height) + ".png";
    // No wait separates the screenshot from the dump, so the button positions belong to the
    // picture.
    auto r = runScenario(*driver, "wait 1800\nscreenshot " + path + "\ndump\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const json& d = r.dumps.back();
    ASSERT_EQ(d.at("screen"), "ThresholdResult");
    EXPECT_EQ(d.at("threshold").at("texts"),
              json::array({"YOUR NUMBER: 3.3 s at 80 %", "Previous: 3.6 s", "Baseline test 2 of 3",
                           "30 decisions, 8 reversals"}));
    const Shot shot = readShot(path);

    // Gold letters along the number's row (lower by half a tall screen's extra height), and
    // the pitch beside them.
    const double numberY = 300 + 25 + std::max(0.0, Main::_instance->additionalY() / 2);
    // Samples 520 points along one row; the low blue limit keeps white from counting as gold.
    int goldPixels = 0;
    for (int x = 60; x < 580; ++x) {
        const auto c = at(shot, x, numberY);
        goldPixels += c.r > 190 && c.g > 150 && c.b < 120;
    }
    EXPECT_GT(goldPixels, 40);
    EXPECT_TRUE(Shot::pitchGreen(at(shot, 10, numberY)));
    // The two buttons, white beside their labels, the pitch between them.
    const json* again = findButton(d, "TEST AGAIN");
    const json* progress = findButton(d, "PROGRESS");
    ASSERT_NE(again, nullptr);
    ASSERT_NE(progress, nullptr);
    for (const json* b : {again, progress}) {
        const double x = b->at("x"), y = b->at("y");
        EXPECT_NEAR(x, 320, 0.5);
        EXPECT_FALSE(Shot::pitchGreen(at(shot, x - 170, y))) << b->at("label");
    }
    // Halfway between the two centres, so buttons grown or moved into each other would cover the
    // green here.
    EXPECT_TRUE(Shot::pitchGreen(
        at(shot, 320, (again->at("y").get<double>() + progress->at("y").get<double>()) / 2)));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ThresholdScreenshots,
                         ::testing::Values(Shape{640, 960}, Shape{1170, 2532}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace training::testing

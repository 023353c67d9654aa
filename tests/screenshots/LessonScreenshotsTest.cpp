#include <gtest/gtest.h>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/screenshots/ScreenshotCheck.h"
#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"

namespace training::testing {
namespace {

using nlohmann::json;

// The receiving lesson rendered off screen: its spotlight dims the pitch but for the spot.
class LessonScreenshots : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(start());
        if (!driver->platform().hasGpu()) {
            GTEST_SKIP() << "no off-screen GL here: " << driver->platform().gpuError();
        }
    }
    static std::string path(const std::string& name) {
        return std::string(TAMSINOR_SCREENSHOT_DIR) + "/" + name + ".png";
    }
};

TEST_F(LessonScreenshots, StepOneLightsTheUserAndDimsTheRest) {
    // Step 1 (the spot on the user's figure at 490, 810), then step 3, where the spotlight is
    // hidden and nothing has moved: the same pitch undimmed.
    const std::string script =
        "restart\nwait 900\npress TRAINING\nwait 2000\n"
        "press BALL RECEIVING\nwait 6000\ntap 320 330\nwait 1000\n"
        "screenshot " +
        path("lesson_step1") +
        "\ndump\n"
        "tap 320 330\ntap 320 330\nwait 1000\n"
        "screenshot " +
        path("lesson_step3") + "\ndump\n";
    auto r = runScenario(*driver, script);
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_GE(r.dumps.size(), 2u);
    ASSERT_EQ(r.dumps[0].at("match").at("tutorial").at("progress"), 1);
    ASSERT_EQ(r.dumps[1].at("match").at("tutorial").at("progress"), 3);
    const Shot lit = readShot(path("lesson_step1"));
    const Shot plain = readShot(path("lesson_step3"));
    ASSERT_GT(lit.distinctColours(), 40u);

    // Pitch beside the user's figure, inside the spot: as bright as without the spotlight.
    for (const auto& [x, y] : {std::pair{545, 760}, std::pair{450, 760}}) {
        EXPECT_TRUE(Shot::pitchGreen(lit.at(x, y))) << x << "," << y;
        EXPECT_LT(Shot::difference(lit.at(x, y), plain.at(x, y)), 12) << x << "," << y;
    }
    // Pitch elsewhere: under black at 0.4, so 60 per cent of its own brightness.
    for (const auto& [x, y] :
         {std::pair{320, 700}, std::pair{100, 600}, std::pair{600, 350}, std::pair{150, 900}}) {
        const auto dim = lit.at(x, y), own = plain.at(x, y);
        EXPECT_TRUE(Shot::pitchGreen(own)) << x << "," << y;
        EXPECT_NEAR(dim.g, own.g * 0.6, 8) << x << "," << y;
        EXPECT_NEAR(dim.r, own.r * 0.6, 8) << x << "," << y;
    }
    // The panel and its texts lie above the spotlight: not dimmed.
    EXPECT_LT(Shot::difference(lit.at(320, 150), plain.at(320, 150)), 12);
}

TEST_F(LessonScreenshots, TrainingSelectionShowsTwoLessonsWithTheirStrips) {
    auto r = runScenario(*driver, "restart\nwait 900\npress TRAINING\nwait 2000\nscreenshot " +
                                      path("training_selection") + "\ndump\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_EQ(r.dumps.at(0).at("screen"), "TrainingScreen");
    const Shot shot = readShot(path("training_selection"));
    EXPECT_GT(shot.distinctColours(), 40u);
    for (int y : {420, 665}) {
        const auto button = shot.at(320 - 120, y), strip = shot.at(130, y - 60);
        const auto pitch = shot.at(30, y);
        EXPECT_TRUE(Shot::pitchGreen(pitch)) << y;
        EXPECT_GT(button.r, 200) << y;                       // the pale button
        EXPECT_GT(Shot::difference(strip, pitch), 60) << y;  // the darker strip above it
        EXPECT_LT(strip.g, pitch.g) << y;
    }
}

}  // namespace
}  // namespace training::testing

// The progress screen rendered off screen, with a history and empty, on a 2:3 screen and a
// tall phone: the charts' lines and points are drawn where the dump says, in their colours,
// on their dark panels; the chosen tab stands out; the empty state shows its panel and PLAY.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/screenshots/ScreenshotCheck.h"
#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"

namespace training::testing {
namespace {

using nlohmann::json;

json history() {
    json records = json::array();
    const int scores[] = {120, 340, 260, 610, 480, 900, 720};
    const int times[] = {3400, 2900, 3100, 2200, 2500, 1700, 1900};
    for (int i = 0; i < 7; ++i) {
        records.push_back({{"kind", "match"},
                           {"mode", "5v2"},
                           {"date", "2024-06-0" + std::to_string(i + 1) + "T10:00:00"},
                           {"decisions", 10},
                           {"goodDecisions", 6},
                           {"score", scores[i]},
                           {"passes", 12},
                           {"averageMs", times[i]},
                           {"fastestMs", 800},
                           {"reason", "BALL INTERCEPTED"},
                           {"newBest", false}});
    }
    // Four threshold tests of the mode: three of the baseline, one against it.
    const double thresholds[] = {4.2, 3.4, 3.8, 2.6};
    for (int i = 0; i < 4; ++i) {
        records.push_back({{"kind", "threshold"},
                           {"mode", "5v2"},
                           {"date", "2024-06-1" + std::to_string(i) + "T10:00:00"},
                           {"decisions", 30},
                           {"goodDecisions", 24},
                           {"threshold", thresholds[i]},
                           {"reversals", 8}});
    }
    return records;
}

struct Shape {
    int width, height;
};

class ProgressScreenshots : public AppFixture, public ::testing::WithParamInterface<Shape> {
  protected:
    // Opens the progress screen on a device of the shape with that history, shoots it.
    json shoot(const json& records, const std::string& name, Shot& shot) {
        std::ofstream(storePath()) << json{{"runs", 1}, {"history", records}}.dump();
        driver::Driver::Options o;
        o.width = GetParam().width;
        o.height = GetParam().height;
        EXPECT_TRUE(start(o));
        if (!driver->platform().hasGpu()) return json();
        const std::string path = std::string(TAMSINOR_SCREENSHOT_DIR) + "/" + name + "-" +
                                 std::to_string(o.width) + "x" + std::to_string(o.height) + ".png";
        auto r = runScenario(
            *driver, "wait 900\npress PROGRESS\nwait 1800\nscreenshot " + path + "\ndump\n");
        EXPECT_EQ(r.status, 0) << r.errors;
        shot = readShot(path);
        scale = GetParam().width / 640.0;
        return r.dumps.empty() ? json() : r.dumps.back();
    }
    // The pixel at a point of the canvas.
    Shot::Rgb at(const Shot& shot, double x, double y) const {
        return shot.at(static_cast<int>(x * scale), static_cast<int>(y * scale));
    }
    static bool gold(Shot::Rgb c) { return c.r > 190 && c.g > 150 && c.b < 120; }
    static bool sky(Shot::Rgb c) { return c.b > 190 && c.g > 160 && c.r < 170; }
    static bool orange(Shot::Rgb c) { return c.r > 200 && c.g > 110 && c.g < 200 && c.b < 140; }
    static bool white(Shot::Rgb c) { return c.r > 215 && c.g > 215 && c.b > 215; }
    static bool darkPanel(Shot::Rgb c) { return c.r < 60 && c.g < 80 && c.b < 60 && c.g > c.r; }

    double scale = 1;
};

TEST_P(ProgressScreenshots, ChartsDrawTheirPointsAndLinesOnDarkPanels) {
    Shot shot;
    const json d = shoot(history(), "progress", shot);
    if (!driver->platform().hasGpu()) GTEST_SKIP() << driver->platform().gpuError();
    ASSERT_EQ(d.at("screen"), "ProgressScreen");
    EXPECT_GT(shot.distinctColours(), 40u);
    const json& p = d.at("progress");
    const struct {
        const char* chart;
        bool (*colour)(Shot::Rgb);
    } charts[] = {{"score", &gold}, {"decisionTime", &sky}};
    for (const auto& c : charts) {
        SCOPED_TRACE(c.chart);
        const json& drawn = p.at(c.chart).at("drawn");
        ASSERT_EQ(drawn.size(), 7u);
        const auto best = p.at(c.chart).at("best").get<std::size_t>();
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const double x = drawn[i][0], y = drawn[i][1];
            const auto pixel = at(shot, x, y);
            if (i == best) {
                EXPECT_TRUE(gold(pixel)) << "the best point's star at " << x << "," << y;
            } else {
                EXPECT_TRUE(c.colour(pixel))
                    << "point " << i << ": " << pixel.r << "," << pixel.g << "," << pixel.b;
            }
            if (i == 0) continue;
            // Halfway along the line to the point before: the line, and just off it, the panel.
            const double mx = (x + drawn[i - 1][0].get<double>()) / 2;
            const double my = (y + drawn[i - 1][1].get<double>()) / 2;
            EXPECT_TRUE(c.colour(at(shot, mx, my))) << "line into point " << i;
        }
        // Inside the panel, clear of the line and the gridlines: dark.
        const json& box = p.at("layout").at(c.chart);
        const double left = box[0], top = box[1];
        EXPECT_TRUE(darkPanel(at(shot, left + 40, top + 44))) << "the panel";
    }
    // The thresholds: the baseline's tests white, the later one orange, joined by orange
    // lines, and the baseline's mean a gold rule across the plot.
    {
        const json& chart = p.at("threshold");
        const json& drawn = chart.at("drawn");
        ASSERT_EQ(drawn.size(), 4u);
        const auto best = chart.at("best").get<std::size_t>();
        EXPECT_EQ(best, 3u);
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const double x = drawn[i][0], y = drawn[i][1];
            const auto pixel = at(shot, x, y);
            if (i == best) {
                EXPECT_TRUE(gold(pixel)) << "the best test's star";
            } else {
                EXPECT_TRUE(white(pixel))
                    << "baseline test " << i << ": " << pixel.r << "," << pixel.g << "," << pixel.b;
            }
            if (i == 0) continue;
            const double mx = (x + drawn[i - 1][0].get<double>()) / 2;
            const double my = (y + drawn[i - 1][1].get<double>()) / 2;
            EXPECT_TRUE(orange(at(shot, mx, my))) << "line into test " << i;
        }
        EXPECT_NEAR(chart.at("baselineMean").get<double>(), 3.8, 1e-9);
        // The rule's height: between the points of 3.4 and 4.2 in the plot, at the mean.
        const double y34 = drawn[1][1], y42 = drawn[0][1];
        const double ruleY = y34 + (y42 - y34) * (3.8 - 3.4) / (4.2 - 3.4);
        const json& box = p.at("layout").at("threshold");
        EXPECT_TRUE(gold(at(shot, box[0].get<double>() + 90, ruleY))) << "the baseline's rule";
    }
    // The chosen tab (gold) stands out from the others (white).
    const json& layout = p.at("layout");
    const auto tabPixel = [&](const char* mode) {
        const json& r = layout.at(mode);
        return at(shot, r[0].get<double>() + 14, r[1].get<double>() + r[3].get<double>() / 2);
    };
    EXPECT_TRUE(gold(tabPixel("5v2")));
    for (const char* other : {"3v1", "3v1Blitz", "5v2Blitz"}) {
        const auto c = tabPixel(other);
        EXPECT_GT(c.r + c.g + c.b, 600) << other;
    }
    // THRESHOLD TEST and EXPORT stand on the pitch side by side, apart.
    const json* exportButton = findButton(d, "EXPORT");
    const json* testButton = findButton(d, "THRESHOLD TEST");
    ASSERT_NE(exportButton, nullptr);
    ASSERT_NE(testButton, nullptr);
    const double buttonY = exportButton->at("y");
    EXPECT_EQ(testButton->at("y").get<double>(), buttonY);
    // Either side of the labels, the buttons' white.
    for (const json* b : {exportButton, testButton}) {
        for (const double dx : {-125.0, 125.0}) {
            EXPECT_FALSE(Shot::pitchGreen(at(shot, b->at("x").get<double>() + dx, buttonY)))
                << b->at("label") << " " << dx;
        }
    }
    EXPECT_TRUE(Shot::pitchGreen(at(shot, 320, buttonY)));
    EXPECT_TRUE(Shot::pitchGreen(at(shot, 8, buttonY)));
}

TEST_P(ProgressScreenshots, AnEmptyHistoryShowsItsPanelAndPlay) {
    Shot shot;
    const json d = shoot(json::array(), "progress-empty", shot);
    if (!driver->platform().hasGpu()) GTEST_SKIP() << driver->platform().gpuError();
    ASSERT_TRUE(d.at("progress").at("empty").get<bool>());
    const json& panel = d.at("progress").at("layout").at("message");
    EXPECT_TRUE(darkPanel(at(shot, panel[0].get<double>() + 6, panel[1].get<double>() + 6)));
    EXPECT_TRUE(Shot::pitchGreen(at(shot, 320, panel[1].get<double>() - 20)));
    const json* play = findButton(d, "PLAY");
    ASSERT_NE(play, nullptr);
    const double y = play->at("y");
    EXPECT_FALSE(Shot::pitchGreen(at(shot, 320 - 120, y)));
    EXPECT_TRUE(Shot::pitchGreen(at(shot, 8, y)));
    // THRESHOLD TEST beneath PLAY, the pitch between them and below.
    const json* test = findButton(d, "THRESHOLD TEST");
    ASSERT_NE(test, nullptr);
    const double testY = test->at("y");
    EXPECT_FALSE(Shot::pitchGreen(at(shot, 320 - 120, testY - 30)));
    EXPECT_TRUE(Shot::pitchGreen(at(shot, 320, (y + testY) / 2)));
    EXPECT_TRUE(Shot::pitchGreen(at(shot, 320, testY + 80)));
}

// The first shape has a scale of exactly 1. The second is taller in proportion, about 1385 canvas
// units high against 960, so positions are taken from the dump and not fixed here.
INSTANTIATE_TEST_SUITE_P(Shapes, ProgressScreenshots,
                         ::testing::Values(Shape{640, 960}, Shape{1170, 2532}),
                         [](const auto& info) {
                             // The test framework accepts only letters, digits and underscores in
                             // these names, and each must be unique; 640x960 meets that.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace training::testing

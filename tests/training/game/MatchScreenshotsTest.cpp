// A match drawn off screen: figures, ball and cones over the pitch, and the game-over overlay.
#include <gtest/gtest.h>

#include "engine/display/Stage.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/screenshots/ScreenshotCheck.h"
#include "tests/training/app/ScenarioRunner.h"
#include "tests/training/game/MatchFixture.h"
#include "training/Assets.h"

namespace training::testing {
namespace {

class MatchScreenshots : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        ASSERT_TRUE(start());
        if (!driver->platform().hasGpu()) {
            GTEST_SKIP() << "no off-screen GL here: " << driver->platform().gpuError();
        }
    }
    Shot shoot(const std::string& name) {
        const std::string path = folder().string() + "/" + name + ".png";
        std::string error;
        EXPECT_TRUE(driver->screenshot(path, &error)) << error;
        return readShot(path);
    }
    // Something other than the pitch is drawn within a few units of p.
    static bool drawnNear(const Shot& shot, engine::Point p, int radius = 6) {
        for (int dy = -radius; dy <= radius; dy += 3) {
            for (int dx = -radius; dx <= radius; dx += 3) {
                const int x = static_cast<int>(p.x) + dx, y = static_cast<int>(p.y) + dy;
                if (x < 0 || y < 0 || x >= shot.pixels.width || y >= shot.pixels.height) continue;
                if (!Shot::pitchGreen(shot.at(x, y))) return true;
            }
        }
        return false;
    }
    void expectFiguresDrawn(const Shot& shot) {
        for (const auto* list : {&game().outPlayers, &game().inPlayers}) {
            for (const auto& p : *list) {
                // The body, above the feet on the figure's spot.
                EXPECT_TRUE(drawnNear(shot, {p->x(), p->y() - 45}, 9))
                    << "figure " << p->id() << " at " << p->x() << "," << p->y();
            }
        }
        EXPECT_TRUE(drawnNear(shot, game().ball->position));
    }
};

TEST_F(MatchScreenshots, ThreeAgainstOne) {
    ASSERT_TRUE(open("3v1Blitz"));
    holdTheBall();
    waitMs(1000);
    const Shot shot = shoot("match-3v1");
    EXPECT_GT(shot.distinctColours(), 40u);
    expectFiguresDrawn(shot);
    // Pitch between the figures, in the middle of the square's edges.
    EXPECT_TRUE(Shot::pitchGreen(shot.at(320, 250)));
    // The pause button in the top-right corner, the Blitz clock at the top.
    EXPECT_FALSE(Shot::pitchGreen(shot.at(static_cast<int>(game().hud.backBtn->x()), 40)));
}

TEST_F(MatchScreenshots, FiveAgainstTwo) {
    ASSERT_TRUE(open("5v2"));
    holdTheBall();
    waitMs(1000);
    const Shot shot = shoot("match-5v2");
    EXPECT_GT(shot.distinctColours(), 40u);
    expectFiguresDrawn(shot);
}

TEST_F(MatchScreenshots, GameOverOverlay) {
    ASSERT_TRUE(open("5v2"));
    game().pauseGame(PauseFlag::SelectPosition);
    waitMs(7000 + 1500);
    ASSERT_EQ(game().state, MatchState::Over);
    const Shot shot = shoot("match-over");
    const nlohmann::json d = driver->dump();
    EXPECT_TRUE(hasText(d, "YOUR TIME RAN OUT!."));
    EXPECT_TRUE(hasText(d, "Points 0"));
    for (const char* label : {"PLAY AGAIN", "MAIN MENU"}) {
        const nlohmann::json* b = findButton(d, label, "buttonNormal");
        ASSERT_NE(b, nullptr) << label;
        const int x = static_cast<int>(b->at("x").get<double>()),
                  y = static_cast<int>(b->at("y").get<double>());
        EXPECT_FALSE(Shot::pitchGreen(shot.at(x - 120, y))) << label;
    }
}

// In every window shape the overlay's two choices stand whole inside the canvas's column, and
// the margins beside a landscape column are the page colour, not the canvas's.
TEST_F(MatchScreenshots, GameOverButtonsStandWholeInEveryWindowShape) {
    ASSERT_TRUE(open("5v2"));
    game().pauseGame(PauseFlag::SelectPosition);
    waitMs(7000 + 1500);
    ASSERT_EQ(game().state, MatchState::Over);
    const auto button = Assets::getTextureByName("buttonNormal");
    ASSERT_NE(button, nullptr);
    const struct {
        int width, height;
        bool margins;
    } windows[] = {{1920, 1080, true},
                   {600, 1200, false},
                   {400, 300, true},
                   {640, 960, false},
                   {1080, 2340, false}};
    for (const auto& w : windows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        driver->resize(w.width, w.height);
        driver->steps(1);
        const Shot shot = shoot("over-" + std::to_string(w.width) + "x" + std::to_string(w.height));
        ASSERT_EQ(shot.pixels.width, w.width);
        const auto& v = driver->platform().stage().viewport();
        const auto px = [&](double x) { return static_cast<int>(v.originX + x * v.scale); };
        const auto py = [&](double y) { return static_cast<int>(v.originY + y * v.scale); };
        const nlohmann::json d = driver->dump();
        for (const char* label : {"PLAY AGAIN", "MAIN MENU"}) {
            const nlohmann::json* b = findButton(d, label, "buttonNormal");
            ASSERT_NE(b, nullptr) << label;
            const double x = b->at("x").get<double>(), y = b->at("y").get<double>();
            // The whole face inside the picture, and drawn at each of its corners.
            const double hw = button->width() / 2, hh = button->height() / 2;
            EXPECT_GE(px(x - hw), v.pixelX) << label;
            EXPECT_LE(px(x + hw), v.pixelX + v.pixelWidth) << label;
            EXPECT_GE(py(y - hh), 0) << label;
            EXPECT_LE(py(y + hh), w.height) << label;
            // Its ends, and above and below the label towards the rounded corners.
            const double samples[][2] = {{-0.85, 0},   {0.85, 0},    {-0.65, -0.4},
                                         {0.65, -0.4}, {-0.65, 0.4}, {0.65, 0.4}};
            for (const auto& [fx, fy] : samples) {
                EXPECT_FALSE(Shot::pitchGreen(shot.at(px(x + fx * hw), py(y + fy * hh))))
                    << label << " at " << fx << ", " << fy;
            }
        }
        if (w.margins) {
            for (const int x : {v.pixelX / 2, v.pixelX + v.pixelWidth + v.pixelX / 2}) {
                const auto c = shot.at(x, w.height / 2);
                EXPECT_LE(Shot::difference(c, {0x0D, 0x2A, 0x16}), 3) << "margin at " << x;
            }
        }
    }
}

// A 9:21 phone, 1494 units of canvas high: the pitch reaches its top and bottom rows, behind
// the first screen and behind a match, instead of ending above a band of the clear colour.
TEST_F(MatchScreenshots, ATallPhoneShowsThePitchFromItsTopRowToItsBottomRow) {
    driver->resize(1080, 2520);
    driver->steps(1);
    const auto clear = driver->platform().stage().color();
    const Shot::Rgb clearRgb{static_cast<int>(clear >> 16 & 0xFF),
                             static_cast<int>(clear >> 8 & 0xFF), static_cast<int>(clear & 0xFF)};
    const auto expectPitchRows = [&](const Shot& shot, const std::string& what) {
        ASSERT_EQ(shot.pixels.height, 2520);
        for (const int y : {0, 2519}) {
            // Mown grass has grain: hardly a pixel of a row is exactly the clear colour.
            int plain = 0, green = 0;
            for (int x = 0; x < shot.pixels.width; ++x) {
                if (Shot::difference(shot.at(x, y), clearRgb) == 0) ++plain;
                if (Shot::pitchGreen(shot.at(x, y))) ++green;
            }
            EXPECT_LT(plain, shot.pixels.width / 10) << what << " row " << y;
            EXPECT_GT(green, shot.pixels.width * 9 / 10) << what << " row " << y;
        }
    };
    expectPitchRows(shoot("tall-first-screen"), "first screen");
    ASSERT_TRUE(open("3v1"));
    waitMs(500);
    expectPitchRows(shoot("tall-match"), "match");
}

}  // namespace
}  // namespace training::testing

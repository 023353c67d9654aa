// A match drawn off screen: figures, ball and cones over the pitch, and the game-over overlay.
#include <gtest/gtest.h>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/screenshots/ScreenshotCheck.h"
#include "tests/training/app/ScenarioRunner.h"
#include "tests/training/game/MatchFixture.h"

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

}  // namespace
}  // namespace training::testing

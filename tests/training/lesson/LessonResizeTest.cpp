// A lesson that follows a resize while it runs: its dimming layer, panel, texts and spots
// stand where a lesson begun at the new size has them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"
#include "training/controls/Spotlight.h"
#include "training/game/Game.h"
#include "training/game/Tutorial.h"

namespace training::testing {
namespace {

using nlohmann::json;

// What the lesson lays out, read from the match at the end of a script.
struct Layout {
    std::map<std::string, json> texts;  // the lesson's texts' boxes, by text
    float layerWidth = 0, layerHeight = 0;
    engine::Point spot, panel, panelScale;
};

class LessonResize : public AppFixture {
  protected:
    Layout play(int width, int height, const std::string& resize) {
        driver::Driver::Options options;
        options.width = width;
        options.height = height;
        driver.reset();
        std::filesystem::remove(storePath());
        std::ofstream(storePath()) << R"({"runs": 1})";  // past the first run's how-to-play
        EXPECT_TRUE(start(options));
        // The receiving lesson's second step: the spot on the user's figure.
        const auto r = runScenario(*driver,
                                   "wait-for TRAINING\npress TRAINING\nwait-for BALL RECEIVING\n"
                                   "press BALL RECEIVING\nwait 4000\ntap 100 200\nwait 100\n" +
                                       resize + "steps 2\ndump\n");
        EXPECT_EQ(r.status, 0) << r.errors;
        Layout out;
        if (r.dumps.empty() || Game::_instance == nullptr || !Game::_instance->tutorial) return out;
        const Tutorial& t = *Game::_instance->tutorial;
        for (const auto& text : r.dumps.back().at("textBounds")) {
            if (text.at("text") == "TRAINING" || text.at("text") == t.tutorialTb->text())
                out.texts[text.at("text")] = text.at("drawn");
        }
        out.layerWidth = t.spotlight->screenWidth();
        out.layerHeight = t.spotlight->screenHeight();
        out.spot = t.spotPos[0];
        out.panel = {t.tutorialBg->x(), t.tutorialBg->y()};
        out.panelScale = {t.tutorialBg->scaleX(), t.tutorialBg->scaleY()};
        return out;
    }
};

TEST_F(LessonResize, AResizedLessonLaysOutAsOneBegunAtTheNewSize) {
    const struct {
        int fromW, fromH, toW, toH;
    } cases[] = {
        {640, 960, 1170, 2532},  // to a tall phone
        {1170, 2532, 640, 960},  // and back
        {640, 960, 1600, 900},   // to a landscape window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromW) + "x" + std::to_string(c.fromH) + " to " +
                     std::to_string(c.toW) + "x" + std::to_string(c.toH));
        const Layout resized =
            play(c.fromW, c.fromH,
                 "resize " + std::to_string(c.toW) + " " + std::to_string(c.toH) + "\n");
        const Layout begun = play(c.toW, c.toH, "");
        ASSERT_EQ(begun.texts.size(), 2u);
        EXPECT_EQ(resized.texts, begun.texts);
        EXPECT_FLOAT_EQ(resized.layerWidth, begun.layerWidth);
        EXPECT_FLOAT_EQ(resized.layerHeight, begun.layerHeight);
        EXPECT_NEAR(resized.spot.x, begun.spot.x, 0.01);
        EXPECT_NEAR(resized.spot.y, begun.spot.y, 0.01);
        EXPECT_NEAR(resized.panel.x, begun.panel.x, 0.01);
        EXPECT_NEAR(resized.panel.y, begun.panel.y, 0.01);
        EXPECT_NEAR(resized.panelScale.x, begun.panelScale.x, 1e-4);
        EXPECT_NEAR(resized.panelScale.y, begun.panelScale.y, 1e-4);
    }
}

}  // namespace
}  // namespace training::testing

// The decision feedback drawn off screen and checked by its pixels: the game-over panel with
// the lanes on screens of three shapes, a position decision with its reach ring and prompt,
// and the replay, which returns to the very same picture and plays the same pictures each time.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/display/Stage.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/screenshots/ScreenshotCheck.h"
#include "tests/training/app/ScenarioRunner.h"
#include "tests/training/game/MatchFixture.h"
#include "training/RenderEngine.h"
#include "training/controls/DecisionPrompt.h"
#include "training/controls/FootballTimer.h"
#include "training/controls/GameOverScreen.h"
#include "training/feedback/LaneDrawing.h"
#include "training/particles/Particles.h"

namespace training::testing {
namespace {

using Rgb = Shot::Rgb;

bool laneRed(Rgb c) {
    return c.r > 170 && c.g < 90 && c.b < 90;
}
bool laneGreen(Rgb c) {
    return c.g > 200 && c.r < 90 && c.b < 140;
}
bool dark(Rgb c) {
    return std::max({c.r, c.g, c.b}) < 90;
}
bool kitOrBib(Rgb c) {
    // The side's blue kit and the defenders' orange bibs.
    return (c.b > c.r + 60 && c.b > c.g + 20) || (c.r > 200 && c.g > 90 && c.g < 180 && c.b < 80);
}
int brightness(Rgb c) {
    return c.r + c.g + c.b;
}

class FeedbackScreenshots : public MatchFixture {
  protected:
    bool openSized(const std::string& mode, std::uint64_t seed, int width, int height) {
        driver::Driver::Options options;
        options.seed = seed;
        options.width = width;
        options.height = height;
        if (!start(options)) return false;
        if (!driver->platform().hasGpu()) return false;
        return open(mode);
    }
    bool hasGpu() const { return driver && driver->platform().hasGpu(); }
    Shot shoot(const std::string& name) {
        const std::string path = folder().string() + "/" + name + ".png";
        std::string error;
        EXPECT_TRUE(driver->screenshot(path, &error)) << error;
        return readShot(path);
    }
    std::string bytes(const std::string& name) {
        shoot(name);
        std::ifstream in(folder().string() + "/" + name + ".png", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // A canvas point's pixel, or none off the surface.
    std::optional<Rgb> pixel(const Shot& shot, engine::Point p) const {
        const auto& v = driver->platform().stage().viewport();
        const int x = static_cast<int>(std::lround(p.x * v.scale + v.originX));
        const int y = static_cast<int>(std::lround(p.y * v.scale + v.originY));
        if (x < 0 || y < 0 || x >= shot.pixels.width || y >= shot.pixels.height) return {};
        return shot.at(x, y);
    }
    // How many points along a-b (every 4 units) have a pixel the test accepts nearby.
    int along(const Shot& shot, engine::Point a, engine::Point b,
              const std::function<bool(Rgb)>& accept) const {
        const float length = Segment{a, b}.length();
        int hits = 0;
        for (float d = 0; d <= length; d += 4) {
            const float t = length > 0 ? d / length : 0;
            const engine::Point p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
            for (const float dx : {-2.0f, 0.0f, 2.0f}) {
                const auto c = pixel(shot, {p.x + dx, p.y});
                if (c && accept(*c)) {
                    ++hits;
                    break;
                }
            }
        }
        return hits;
    }
    // The prompt's text field, as drawn.
    const engine::TextField* promptField() const {
        const engine::TextField* found = nullptr;
        const std::function<void(const engine::DisplayObject&)> walk =
            [&](const engine::DisplayObject& o) {
                if (!o.visible()) return;
                const auto* t = dynamic_cast<const engine::TextField*>(&o);
                if (t != nullptr && (t->text() == DecisionPrompt::PASS_TEXT ||
                                     t->text() == DecisionPrompt::MOVE_TEXT)) {
                    found = t;
                }
                if (const auto* s = dynamic_cast<const engine::Sprite*>(&o)) {
                    for (const auto& child : s->children()) walk(*child);
                }
            };
        walk(*RenderEngine::_instance);
        return found;
    }
    // Intercepted on seed 1: the user's figure passes to figure 3 across a defender.
    void playTheInterception() {
        waitMs(1500);
        std::string error;
        ASSERT_TRUE(driver->tapFigure(3, &error)) << error;
        waitMs(3000);
        ASSERT_EQ(game().state, MatchState::Over);
        ASSERT_EQ(game().hud.gameOverScreen->data().reason, "BALL INTERCEPTED");
    }
};

struct ShapeCase {
    const char* name;
    int width, height;
};

class GameOverLanes : public FeedbackScreenshots,
                      public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(GameOverLanes, PanelFitsAndTheLanesShowWhoWasOpen) {
    const ShapeCase& c = GetParam();
    if (!openSized("5v2", 1, c.width, c.height)) {
        if (!hasGpu()) GTEST_SKIP() << "no off-screen GL here";
        FAIL() << "no match";
    }
    playTheInterception();
    const Shot shot = shoot(std::string("gameover-lanes-") + c.name);
    const GameOverScreen& overlay = *game().hud.gameOverScreen;
    ASSERT_TRUE(overlay.summary);
    const auto& panel = *overlay.summary->panel;
    const float left = panel.x(), right = panel.x() + panel.quadWidth();
    const float top = panel.y(), bottom = panel.y() + panel.quadHeight();
    const double visibleBottom = Main::_instance->viewport().visibleBottom();

    // Centred on the canvas, on screen, and every button below it on screen too.
    EXPECT_NEAR((left + right) / 2, Main::_instance->centreX(), 0.5);
    EXPECT_GE(left, 0);
    EXPECT_LE(right, 640);
    EXPECT_GE(top, overlay.header->y() + overlay.header->height());
    for (const auto& b : {overlay.replayBtn, overlay.playAgainBtn, overlay.mainMenuBtn}) {
        ASSERT_TRUE(b);
        EXPECT_GT(b->y() - 40, bottom);
        EXPECT_LT(b->y() + 40, visibleBottom);
    }
    // Every text of the column within the panel.
    for (const auto& t : overlay.summary->lineTexts) {
        EXPECT_GE(t->y(), top);
        EXPECT_LE(t->y() + t->boxHeight(), bottom);
        EXPECT_GE(t->x(), left);
        EXPECT_LE(t->x() + t->boxWidth(), right);
    }
    // Dark inside its edges, the pitch outside them.
    int inside = 0, outside = 0, rows = 0;
    for (float y = top + 4; y < bottom - 4; y += 8, ++rows) {
        for (const float x : {left + 5, right - 5}) inside += dark(*pixel(shot, {x, y}));
        for (const float x : {left - 6, right + 6}) {
            const auto p = pixel(shot, {x, y});
            outside += p && !dark(*p);
        }
    }
    EXPECT_GE(inside, rows * 2 * 9 / 10);
    EXPECT_GE(outside, rows * 2 * 9 / 10);

    // The chosen lane in red dashes, the open ones in green, where nothing covers them.
    int red = 0, green = 0;
    for (const Lane& lane : game().feedback.lastLanes()) {
        if (lane.chosen) {
            ASSERT_FALSE(lane.open);
            red += along(shot, lane.from, lane.to, laneRed);
        } else if (lane.open) {
            green += along(shot, lane.from, lane.to, laneGreen);
        }
    }
    EXPECT_GT(red, 10);
    EXPECT_GT(green, 10);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameOverLanes,
                         ::testing::Values(ShapeCase{"canvas", 640, 960},
                                           ShapeCase{"tallPhone", 1080, 2340},
                                           ShapeCase{"fourThirds", 768, 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedbackScreenshots, APositionDecisionShowsItsReachRingAndAPromptClearOfFiguresAndClock) {
    if (!openSized("5v2", 4, 640, 960)) {
        if (!hasGpu()) GTEST_SKIP() << "no off-screen GL here";
        FAIL() << "no match";
    }
    Game& g = game();
    waitMs(1700);
    ASSERT_EQ(g.pauseFlag, PauseFlag::SelectPosition);
    const Shot shot = shoot("position-ring");
    const auto centre = g.feedback.ring();
    ASSERT_TRUE(centre);
    EXPECT_EQ(*centre, (engine::Point{g.myPlayer->x(), g.myPlayer->y()}));

    // The ring: brighter than the pitch just inside and outside it, wherever the pitch is bare.
    const double r = MatchRules::WRONG_POSITION;
    int samples = 0, brighter = 0;
    for (int i = 0; i < 72; ++i) {
        const double t = 2 * 3.141592653589793 * i / 72;
        const auto at = [&](double radius) {
            return pixel(shot, {static_cast<float>(centre->x + radius * std::cos(t)),
                                static_cast<float>(centre->y + radius * std::sin(t))});
        };
        const auto on = at(r), in = at(r - 7), out = at(r + 7);
        if (!on || !in || !out || !Shot::pitchGreen(*in) || !Shot::pitchGreen(*out)) continue;
        ++samples;
        brighter += brightness(*on) > (brightness(*in) + brightness(*out)) / 2 + 20;
    }
    EXPECT_GE(samples, 12);
    EXPECT_GE(brighter, samples * 8 / 10);

    // The prompt: its text drawn, white with a dark outline, over nothing but the pitch.
    const engine::TextField* field = promptField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), DecisionPrompt::MOVE_TEXT);
    const auto box = field->getBounds(RenderEngine::_instance);
    int white = 0, outline = 0, figure = 0;
    for (float y = box.top(); y < box.bottom(); y += 1) {
        for (float x = box.left(); x < box.right(); x += 1) {
            const auto c = pixel(shot, {x, y});
            if (!c) continue;
            white += std::min({c->r, c->g, c->b}) > 230;
            outline += dark(*c);
            figure += kitOrBib(*c);
        }
    }
    EXPECT_GT(white, 300);
    EXPECT_GT(outline, 300);
    EXPECT_EQ(figure, 0);
    // Below every figure's feet, far from the decision clock.
    for (const auto* list : {&g.outPlayers, &g.inPlayers}) {
        for (const auto& p : *list) EXPECT_LT(p->y() + 25, box.top()) << p->id();
    }
    const auto clock = g.clocks.timer->getBounds(RenderEngine::_instance);
    EXPECT_TRUE(clock.intersection(box).isEmpty());
}

TEST_F(FeedbackScreenshots, FloatingTextsAreOutlinedAndDrawnOverTheFigures) {
    if (!openSized("5v2", 3, 640, 960)) {
        if (!hasGpu()) GTEST_SKIP() << "no off-screen GL here";
        FAIL() << "no match";
    }
    Game& g = game();
    waitMs(1500);
    ASSERT_EQ(g.pauseFlag, PauseFlag::SelectPlayer);
    // A good pass to figure 2, tapped on the figure: its points rise from there.
    const std::size_t first = Particles::particle.size();
    const engine::Point body{figure(2).x(), figure(2).y() - 40};
    g.touchDown(figure(2).targetPosition);
    ASSERT_GT(Particles::particle.size(), first);
    driver->steps(12);
    const auto& text = Particles::particle[first];
    ASSERT_EQ(text->data().color, MatchRules::GOLD);
    // The same frame with and without the text: where the figure is drawn, the text's gold and
    // its dark edge show over it.
    text->setVisible(false);
    const Shot without = shoot("floating-text-hidden");
    text->setVisible(true);
    const Shot shot = shoot("floating-text");
    const auto box = text->textField()->getBounds(RenderEngine::_instance);
    int figurePixels = 0, gold = 0, edge = 0;
    for (float y = std::max(box.top(), body.y - 60); y < std::min(box.bottom(), body.y + 25); ++y) {
        for (float x = body.x - 30; x < body.x + 30; ++x) {
            const auto under = pixel(without, {x, y}), over = pixel(shot, {x, y});
            if (!under || !over || Shot::pitchGreen(*under)) continue;
            ++figurePixels;
            gold += over->r > 220 && over->g > 160 && over->b < 90;
            edge += dark(*over) && !dark(*under);
        }
    }
    EXPECT_GT(figurePixels, 200);
    EXPECT_GT(gold, 20);
    EXPECT_GT(edge, 20);
}

TEST_F(FeedbackScreenshots, TheReplayPlaysTheSamePicturesAndReturnsToTheSameScreen) {
    std::string atTheEnd, during[2], after;
    for (int run = 0; run < 2; ++run) {
        // Each run from the same start: the same seed, taps and saved state.
        driver.reset();
        std::filesystem::remove(storePath());
        if (!openSized("5v2", 1, 640, 960)) {
            if (!hasGpu()) GTEST_SKIP() << "no off-screen GL here";
            FAIL() << "no match";
        }
        playTheInterception();
        if (run == 0) atTheEnd = bytes("over");
        std::string error;
        ASSERT_TRUE(driver->press("REPLAY", &error)) << error;
        driver->steps(90);
        ASSERT_TRUE(game().feedback.replaying());
        during[run] = bytes("replay-" + std::to_string(run));
        if (run == 0) {
            for (int i = 0; i < 600 && game().feedback.replaying(); ++i) driver->steps(1);
            ASSERT_FALSE(game().feedback.replaying());
            after = bytes("after");
        }
    }
    EXPECT_EQ(during[0], during[1]);
    EXPECT_NE(during[0], atTheEnd);
    EXPECT_EQ(after, atTheEnd);
}

}  // namespace
}  // namespace training::testing

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/display/Painter.h"
#include "engine/platform/Log.h"
#include "training/Utils.h"
#include "training/effects/Confetti.h"

namespace training::hud_testing {
namespace {

class ConfettiTest : public HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        atlas = paperAtlas();
        // Counted before any confetti exists, so that later checks compare with whatever the
        // fixture itself has registered instead of assuming zero.
        jugglerBefore = juggler().size();
        timersBefore = timers().size();
    }

    // As the match builds it.
    std::shared_ptr<Confetti> makeConfetti(std::vector<double> scales = {0.8, 0.6, 0.4},
                                           unsigned unit = 2) {
        auto c = std::make_shared<Confetti>(640, 1136, std::move(scales), unit);
        // Papers start at a local x from -320 up to 320, so a centre at 320 spreads them over 0 to
        // 640.
        c->setPosition(320, 0);
        c->setup(nullptr, atlas);
        RenderEngine::addItem(c, RenderEngine::TUTORIAL);
        return c;
    }

    // The papers in the air, in drop order.
    std::vector<const Paper*> papers(const Confetti& c) const {
        std::vector<const Paper*> list;
        for (std::size_t i = 0; i < c.numPapers(); ++i) list.push_back(&c.paper(i));
        return list;
    }

    engine::TextureAtlasPtr atlas;
    std::size_t jugglerBefore = 0, timersBefore = 0;
};

TEST_F(ConfettiTest, DropsUnitPapersEveryThirtyMilliseconds) {
    const auto confetti = makeConfetti();
    confetti->start();
    EXPECT_TRUE(confetti->running());
    EXPECT_EQ(confetti->numPapers(), 0u);
    runSeconds(0.3);
    EXPECT_EQ(confetti->numPapers(), 20u);  // 10 ticks of 2

    // The match stops it after 2000 ms: 66 ticks, and none of the papers has landed yet.
    runSeconds(1.7);
    confetti->stop();
    EXPECT_FALSE(confetti->running());
    EXPECT_EQ(confetti->numPapers(), 132u);
    EXPECT_EQ(timers().size(), timersBefore);

    runSeconds(1);
    EXPECT_LT(confetti->numPapers(), 132u);
    EXPECT_GT(confetti->numPapers(), 0u);
    // Papers in the air finish their fall and take themselves away, and with the last one the
    // shower's update leaves its juggler.
    runSeconds(1.5);
    EXPECT_EQ(confetti->numPapers(), 0u);
    EXPECT_EQ(confetti->juggler().size(), 0u);
}

TEST_F(ConfettiTest, EachPaperPlaysOneStyleFromAStartFrameAtThirtyFps) {
    const auto confetti = makeConfetti();
    confetti->start();
    runSeconds(1);
    confetti->stop();
    const std::set<double> allowed{0.8, 0.6, 0.4};
    std::set<double> seenScales;
    std::set<std::uint64_t> seenStyles;
    EXPECT_EQ(Confetti::PAPER_FPS, 30);
    EXPECT_EQ(Paper::ORIGIN, 10);
    // One update moves every paper: the shower's own, on its juggler.
    EXPECT_EQ(confetti->juggler().size(), 1u);
    for (const Paper* paper : papers(*confetti)) {
        ASSERT_NE(confetti->textureOf(*paper), nullptr);
        EXPECT_EQ(confetti->numFrames(paper->style), 18);
        const double scale = paper->scale;
        EXPECT_TRUE(allowed.count(std::round(scale * 10) / 10)) << scale;
        seenScales.insert(std::round(scale * 10) / 10);
        // Every frame of the paper's animation comes from one row of the sheet: one style.
        const float row = confetti->textureOf(*paper)->region().y;
        for (const auto& frame : atlas->getTextures("paper" + std::to_string(paper->style)))
            EXPECT_EQ(frame->region().y, row);
        seenStyles.insert(static_cast<std::uint64_t>(row));
    }
    EXPECT_EQ(seenScales, allowed);
    EXPECT_GT(seenStyles.size(), 5u);
}

TEST_F(ConfettiTest, WithoutScalesEveryPaperHasItsOwnSize) {
    const auto confetti = makeConfetti({}, 1);
    EXPECT_EQ(confetti->scales, std::vector<double>{1});
    confetti->start();
    runSeconds(0.2);
    confetti->stop();
    ASSERT_EQ(confetti->numPapers(), 6u);
    for (const Paper* paper : papers(*confetti)) EXPECT_EQ(paper->scale, 1);
}

// One paper, its clock advanced by hand from the moment it starts to fall.
class ConfettiFall : public ConfettiTest {
  protected:
    void SetUp() override {
        ConfettiTest::SetUp();
        confetti = makeConfetti({0.8, 0.6, 0.4}, 1);
        confetti->start();
        // The first tick fires at 30 ms, in the second step, after that step's juggler
        // advance: the paper has not moved yet.
        runSteps(2);
        confetti->stop();
        ASSERT_EQ(confetti->numPapers(), 1u);
        // Its record in the pool, which keeps its last values once it has landed.
        paper = papers(*confetti).front();
        startRotation = paper->rotation;
    }

    // Moves only the juggler, not the timers, and keeps `elapsed` equal to the time this paper has
    // been falling. Advancing the juggler any other way would spoil expectedRotation.
    void advance(double seconds) {
        juggler().advanceTime(seconds);
        elapsed += seconds;
    }

    // The rotation a paper turning one full turn in `turn` direction shows at `elapsed`.
    double expectedRotation(double turn) const {
        const double t = elapsed / Confetti::duration;
        // Quadratic ease-out: halfway through the fall, at t 0.5, the paper has made 1 - 0.25 =
        // 0.75 of its turn.
        return startRotation + turn * 2 * 3.141592653589793 * (1 - (1 - t) * (1 - t));
    }

    std::shared_ptr<Confetti> confetti;
    const Paper* paper = nullptr;
    double startRotation = 0;
    double elapsed = 0;
};

TEST_F(ConfettiFall, StartsAtTheTopOfTheBand) {
    EXPECT_EQ(paper->y, -25);
    EXPECT_GE(paper->x, -320);
    EXPECT_LT(paper->x, 320);
    EXPECT_NEAR(paper->alpha, 0.999, 1e-6);
}

TEST_F(ConfettiFall, FallsTurnsOnceAndFadesAtTheEnd) {
    advance(1.2);
    // Sine ease-in 1 - cos(t pi / 2) at t 0.5.
    EXPECT_NEAR(paper->y, -25 + 1136 * (1 - std::cos(0.25 * 3.141592653589793)), 1e-2);
    EXPECT_NEAR(paper->alpha, 0.999, 1e-6);
    const bool turnsRight = angleGap(paper->rotation, expectedRotation(1)) < 1e-4;
    const bool turnsLeft = angleGap(paper->rotation, expectedRotation(-1)) < 1e-4;
    EXPECT_NE(turnsRight, turnsLeft);
    const double turn = turnsRight ? 1 : -1;

    const float x = paper->x;
    advance(0.9);  // 2.1 s: the fade begins
    EXPECT_NEAR(paper->alpha, 0.999, 1e-6);
    advance(0.15);
    EXPECT_NEAR(paper->alpha, 0.999 / 2, 1e-3);
    EXPECT_LT(angleGap(paper->rotation, expectedRotation(turn)), 1e-4);
    EXPECT_EQ(paper->x, x);

    advance(0.125);  // 2.375 s: still falling
    EXPECT_EQ(confetti->numPapers(), 1u);
    EXPECT_EQ(confetti->juggler().size(), 1u);
    advance(0.03);  // past 2.4 s: the fall is over and the paper gone
    EXPECT_EQ(confetti->numPapers(), 0u);
    EXPECT_NEAR(paper->y, 1136 - 25, 1e-3);
    EXPECT_EQ(paper->alpha, 0);
    EXPECT_LT(angleGap(paper->rotation, startRotation), 1e-4);
    EXPECT_EQ(confetti->juggler().size(), 0u);
}

TEST_F(ConfettiTest, AStopOnlyEndsTheDropsAndASecondStopDoesNothing) {
    const auto confetti = makeConfetti();
    confetti->start();
    confetti->start();  // one timer, not two
    runSeconds(0.1);
    EXPECT_EQ(confetti->numPapers(), 6u);
    confetti->stop();
    confetti->stop();
    EXPECT_EQ(timers().size(), timersBefore);
    runSeconds(0.5);
    EXPECT_EQ(confetti->numPapers(), 6u);
}

TEST_F(ConfettiTest, DisposeTakesEveryPaperAwayAtOnce) {
    auto confetti = makeConfetti();
    confetti->start();
    runSeconds(1);
    ASSERT_GT(confetti->numPapers(), 0u);
    confetti->disposeMe();
    EXPECT_FALSE(confetti->running());
    EXPECT_EQ(confetti->numPapers(), 0u);
    EXPECT_EQ(juggler().size(), jugglerBefore);
    EXPECT_EQ(timers().size(), timersBefore);
    RenderEngine::removeItem(confetti);
    std::weak_ptr<Confetti> watch = confetti;
    confetti.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(layer(RenderEngine::TUTORIAL).numChildren(), 0);
    runSeconds(3);
}

TEST_F(ConfettiTest, ConfettiDroppedWhileRunningLeavesNoTimerOrFall) {
    {
        // Neither stop nor disposeMe is called: the layer gives up its reference and the end of
        // the block drops the last one, so destruction alone has to clean up.
        auto confetti = makeConfetti();
        confetti->start();
        runSeconds(0.5);
        RenderEngine::removeItem(confetti);
    }
    EXPECT_EQ(juggler().size(), jugglerBefore);
    EXPECT_EQ(timers().size(), timersBefore);
    runSeconds(3);
}

TEST_F(ConfettiTest, AMissingAtlasIsTracedAndShowsNothing) {
    std::string traced;
    engine::Log::setSink([&](const std::string& line) { traced += line + "\n"; });
    auto confetti = std::make_shared<Confetti>(640, 1136, std::vector<double>{1}, 2);
    confetti->setup(nullptr, nullptr);
    confetti->start();
    runSeconds(0.5);
    engine::Log::setSink(nullptr);
    EXPECT_EQ(confetti->numPapers(), 0u);
    EXPECT_NE(traced.find("Confetti: no paper atlas"), std::string::npos) << traced;
    confetti->stop();
}

TEST_F(ConfettiTest, AStyleWithoutFramesIsTracedOnceAndLeftOut) {
    auto partial = std::make_shared<engine::TextureAtlas>(blank(180, 10));
    for (int f = 0; f < 18; ++f) {
        partial->addRegion("paper0_" + std::string(f < 10 ? "0" : "") + std::to_string(f),
                           {10.0f * f, 0, 10, 10});
    }
    std::vector<std::string> lines;
    engine::Log::setSink([&](const std::string& line) { lines.push_back(line); });
    auto confetti = std::make_shared<Confetti>(640, 1136, std::vector<double>{1}, 2);
    confetti->setup(nullptr, partial);
    confetti->start();
    runSeconds(1);
    confetti->stop();
    engine::Log::setSink(nullptr);
    EXPECT_GT(confetti->numPapers(), 0u);
    std::size_t aboutStyle3 = 0;
    for (const auto& line : lines) aboutStyle3 += line.find("\"paper3\"") != std::string::npos;
    EXPECT_EQ(aboutStyle3, 1u);
    for (const Paper* paper : papers(*confetti)) {
        EXPECT_EQ(confetti->textureOf(*paper)->region().y, 0);
    }
}

// A full shower, as the match runs it: about 160 papers in the air, all held by the pool it was
// made with; once the drops stop, every paper lands within one fall and the shower is empty.
TEST_F(ConfettiTest, AFullShowerStaysInItsPoolAndEndsWithinOneFall) {
    const auto confetti = makeConfetti();
    const std::size_t capacity = confetti->capacity();
    confetti->start();
    std::size_t most = 0;
    for (int step = 0; step < 5 * 60; ++step) {
        runSteps(1);
        most = std::max(most, confetti->numPapers());
    }
    EXPECT_GE(most, 156u);
    EXPECT_LE(most, 164u);
    EXPECT_GE(confetti->numPapers(), 156u);
    EXPECT_EQ(confetti->capacity(), capacity);
    // In drop order: the oldest has fallen furthest.
    for (std::size_t i = 1; i < confetti->numPapers(); ++i)
        EXPECT_GE(confetti->paper(i - 1).age, confetti->paper(i).age);
    confetti->stop();
    runSeconds(Confetti::duration + 0.05);
    EXPECT_EQ(confetti->numPapers(), 0u);
    EXPECT_EQ(confetti->juggler().size(), 0u);
    EXPECT_EQ(timers().size(), timersBefore);
}

// What a painter is asked to draw: each quad's first corner, and the calls.
struct CountingPainter : engine::Painter {
    std::vector<engine::Vertex> firstCorners;
    int calls = 0;
    void drawQuad(const engine::Vertex (&corners)[4], const engine::Texture*,
                  engine::BlendMode) override {
        firstCorners.push_back(corners[0]);
        ++calls;
    }
    void drawQuads(const engine::Vertex* corners, int quads, const engine::Texture*,
                   engine::BlendMode) override {
        for (int q = 0; q < quads; ++q) firstCorners.push_back(corners[4 * q]);
        ++calls;
    }
    void pushClip(const engine::Rectangle&) override {}
    void popClip() override {}
    void drawText(const engine::TextField&, const engine::Matrix&, float,
                  engine::BlendMode) override {}
};

TEST_F(ConfettiTest, TheShowerDrawsOneQuadPerPaperInDropOrderInOneCall) {
    const auto confetti = makeConfetti();
    confetti->start();
    runSeconds(2.3);  // the first papers are fading
    confetti->stop();
    CountingPainter painter;
    confetti->render(painter, confetti->transformationMatrix(), 1, engine::BlendMode::Normal);
    EXPECT_EQ(painter.calls, 1);
    ASSERT_EQ(painter.firstCorners.size(), confetti->numPapers());
    for (std::size_t i = 0; i < painter.firstCorners.size(); ++i) {
        const Paper& paper = confetti->paper(i);
        const engine::Point uv = confetti->textureOf(paper)->uv(0);
        EXPECT_EQ(painter.firstCorners[i].u, uv.x) << i;
        EXPECT_EQ(painter.firstCorners[i].v, uv.y) << i;
        EXPECT_EQ(painter.firstCorners[i].color, engine::premultipliedColor(0xffffff, paper.alpha));
    }
    EXPECT_LT(confetti->paper(0).alpha, 0.9f);
    EXPECT_NEAR(confetti->paper(confetti->numPapers() - 1).alpha, 0.999, 1e-6);
}

// A still picture: the shower as it would be a moment after its start, held there.
TEST_F(ConfettiTest, AStillPictureShowsTheShowerAtAMomentAndHoldsIt) {
    const auto confetti = makeConfetti();
    confetti->showStill(1.5);
    EXPECT_TRUE(confetti->still());
    EXPECT_FALSE(confetti->running());
    EXPECT_EQ(confetti->numPapers(), 100u);  // 50 drops of 2, none landed yet
    EXPECT_EQ(confetti->juggler().size(), 0u);
    EXPECT_EQ(timers().size(), timersBefore);
    const float oldestY = confetti->paper(0).y, newestY = confetti->paper(99).y;
    EXPECT_GT(oldestY, 400);  // the first drop has fallen a good part of the way
    EXPECT_LT(newestY, 0);    // the last has only just left the top
    runSeconds(3);
    EXPECT_EQ(confetti->numPapers(), 100u);
    EXPECT_EQ(confetti->paper(0).y, oldestY);

    // Long after the start: as full as a running shower, the first drops long landed.
    confetti->showStill(5);
    EXPECT_GE(confetti->numPapers(), 156u);
    EXPECT_LE(confetti->numPapers(), confetti->capacity());

    // Moving again from there: it falls and drops on.
    confetti->start();
    const Paper& newest = confetti->paper(confetti->numPapers() - 1);
    const float y = newest.y;
    runSeconds(0.1);
    EXPECT_FALSE(confetti->still());
    EXPECT_TRUE(confetti->running());
    EXPECT_GT(newest.y, y);
    confetti->disposeMe();
    EXPECT_EQ(confetti->numPapers(), 0u);
    EXPECT_EQ(timers().size(), timersBefore);
}

}  // namespace
}  // namespace training::hud_testing

/*
 * Follows confetti from the first drop to the last paper's removal, on time the fixture advances.
 * A timer drops the papers while the confetti runs; each then falls, turns and fades by itself,
 * with its clip playing in the confetti's own juggler. Stopping ends only the drops, whereas
 * disposing also removes the papers in the air. The tests therefore watch three things together:
 * the confetti's children, its juggler, and the fixture's shared juggler and timers, which must
 * return to their earlier sizes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HudFixture.h"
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

    // The returned pointers share ownership, so a paper in the list can still be examined after
    // the confetti has let go of it.
    std::vector<PaperPtr> papers(const Confetti& c) const {
        std::vector<PaperPtr> list;
        for (const auto& child : c.children()) {
            if (auto p = std::dynamic_pointer_cast<Paper>(child)) list.push_back(p);
        }
        return list;
    }

    engine::TextureAtlasPtr atlas;
    std::size_t jugglerBefore = 0, timersBefore = 0;
};

TEST_F(ConfettiTest, DropsUnitPapersEveryThirtyMilliseconds) {
    const auto confetti = makeConfetti();
    confetti->start();
    EXPECT_TRUE(confetti->running());
    EXPECT_EQ(confetti->numChildren(), 0);
    runSeconds(0.3);
    EXPECT_EQ(confetti->numChildren(), 20);  // 10 ticks of 2

    // The match stops it after 2000 ms: 66 ticks, and none of the papers has landed yet.
    runSeconds(1.7);
    confetti->stop();
    EXPECT_FALSE(confetti->running());
    EXPECT_EQ(confetti->numChildren(), 132);
    EXPECT_EQ(confetti->numPapers(), 132u);
    EXPECT_EQ(timers().size(), timersBefore);

    // Now 3 s after the start: with a fall of 2.4 s, papers dropped in the first 0.6 s or so are
    // gone and the later ones are still falling. The last drop, at 1.98 s, lands at about 4.38 s,
    // inside the next wait.
    runSeconds(1);
    EXPECT_LT(confetti->numChildren(), 132);
    EXPECT_GT(confetti->numChildren(), 0);
    // Papers in the air finish their fall and take themselves and their clips away.
    runSeconds(1.5);
    EXPECT_EQ(confetti->numChildren(), 0);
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
    for (const auto& paper : papers(*confetti)) {
        const auto& clip = paper->animation();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->numFrames(), 18);
        EXPECT_EQ(clip->fps(), 30);
        EXPECT_TRUE(confetti->juggler().contains(clip));
        EXPECT_EQ(clip->x(), -10);
        EXPECT_EQ(clip->y(), -10);
        const double scale = paper->holder()->scaleX();
        EXPECT_EQ(paper->holder()->scaleY(), scale);
        // Rounding to one decimal lets a scale that went through lower precision still match its
        // entry in the set.
        EXPECT_TRUE(allowed.count(std::round(scale * 10) / 10)) << scale;
        seenScales.insert(std::round(scale * 10) / 10);
        // Every frame of the clip comes from one row of the sheet: one style.
        const float row = clip->texture()->region().y;
        for (int f = 0; f < clip->numFrames(); ++f) {
            clip->setCurrentFrame(f);
            EXPECT_EQ(clip->texture()->region().y, row);
        }
        // Each style has its own row of the sheet, so the row's top edge serves as the style's
        // identity.
        seenStyles.insert(static_cast<std::uint64_t>(row));
    }
    // One second gives 33 ticks of 2, so 66 papers, and all three scales must turn up among them.
    EXPECT_EQ(seenScales, allowed);
    EXPECT_GT(seenStyles.size(), 5u);
}

TEST_F(ConfettiTest, WithoutScalesEveryPaperHasItsOwnSize) {
    const auto confetti = makeConfetti({}, 1);
    // An empty list is replaced by the single scale 1, so there is always one to choose from.
    EXPECT_EQ(confetti->scales, std::vector<double>{1});
    confetti->start();
    runSeconds(0.2);
    confetti->stop();
    ASSERT_EQ(confetti->numChildren(), 6);
    for (const auto& paper : papers(*confetti)) EXPECT_EQ(paper->holder()->scaleX(), 1);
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
        ASSERT_EQ(confetti->numChildren(), 1);
        paper = papers(*confetti).front();
        // The starting angle differs from paper to paper, so rotations are checked relative to
        // this one.
        startRotation = paper->rotation();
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
    PaperPtr paper;
    double startRotation = 0;
    double elapsed = 0;
};

TEST_F(ConfettiFall, StartsAtTheTopOfTheBand) {
    EXPECT_EQ(paper->y(), -25);
    EXPECT_GE(paper->x(), -320);
    EXPECT_LT(paper->x(), 320);
    EXPECT_NEAR(paper->alpha(), 0.999, 1e-6);
}

TEST_F(ConfettiFall, FallsTurnsOnceAndFadesAtTheEnd) {
    advance(1.2);
    // Sine ease-in 1 - cos(t pi / 2) at t 0.5.
    EXPECT_NEAR(paper->y(), -25 + 1136 * (1 - std::cos(0.25 * 3.141592653589793)), 1e-2);
    EXPECT_NEAR(paper->alpha(), 0.999, 1e-6);
    const bool turnsRight = angleGap(paper->rotation(), expectedRotation(1)) < 1e-4;
    const bool turnsLeft = angleGap(paper->rotation(), expectedRotation(-1)) < 1e-4;
    // Exactly one direction may match. At 0.75 of a turn, right and left end half a turn apart, so
    // they cannot be confused; at half a turn both would match.
    EXPECT_NE(turnsRight, turnsLeft);
    const double turn = turnsRight ? 1 : -1;

    advance(0.9);  // 2.1 s: the fade begins
    EXPECT_NEAR(paper->alpha(), 0.999, 1e-6);
    advance(0.15);
    // Half of the fade after 0.15 s: it runs linearly over the last 0.3 s of the fall.
    EXPECT_NEAR(paper->alpha(), 0.999 / 2, 1e-3);
    EXPECT_LT(angleGap(paper->rotation(), expectedRotation(turn)), 1e-4);
    EXPECT_EQ(paper->x(), papers(*confetti).front()->x());

    advance(0.125);  // 2.375 s: every member still runs
    EXPECT_EQ(confetti->numChildren(), 1);
    EXPECT_TRUE(confetti->juggler().contains(paper->animation()));
    advance(0.03);  // past 2.4 s: the group and the removal step are done
    EXPECT_EQ(confetti->numChildren(), 0);
    EXPECT_EQ(paper->parent(), nullptr);
    EXPECT_FALSE(confetti->juggler().contains(paper->animation()));
    // The fixture's own pointer keeps the removed paper alive, so its final state can be read: the
    // full 1136 below its start at -25, and back at its first angle after one whole turn.
    EXPECT_NEAR(paper->y(), 1136 - 25, 1e-3);
    EXPECT_EQ(paper->alpha(), 0);
    EXPECT_LT(angleGap(paper->rotation(), startRotation), 1e-4);
    EXPECT_EQ(confetti->juggler().size(), 0u);
}

TEST_F(ConfettiTest, AStopOnlyEndsTheDropsAndASecondStopDoesNothing) {
    const auto confetti = makeConfetti();
    confetti->start();
    confetti->start();  // one timer, not two
    runSeconds(0.1);
    // Three ticks of 2 in 0.1 s; a second timer would have made it 12.
    EXPECT_EQ(confetti->numChildren(), 6);
    confetti->stop();
    confetti->stop();
    EXPECT_EQ(timers().size(), timersBefore);
    runSeconds(0.5);
    // Only 0.6 s after the start no paper can have landed, so an unchanged count means that
    // nothing new was dropped.
    EXPECT_EQ(confetti->numChildren(), 6);
}

TEST_F(ConfettiTest, DisposeTakesEveryPaperAwayAtOnce) {
    auto confetti = makeConfetti();
    confetti->start();
    runSeconds(1);
    const auto inFlight = papers(*confetti);
    ASSERT_FALSE(inFlight.empty());
    confetti->disposeMe();
    EXPECT_FALSE(confetti->running());
    EXPECT_EQ(confetti->numChildren(), 0);
    EXPECT_EQ(juggler().size(), jugglerBefore);
    EXPECT_EQ(timers().size(), timersBefore);
    RenderEngine::removeItem(confetti);
    std::weak_ptr<Confetti> watch = confetti;
    confetti.reset();
    // The papers are still held by `inFlight` here, so this also shows that they do not keep the
    // confetti alive.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(layer(RenderEngine::TUTORIAL).numChildren(), 0);
    // Longer than a whole fall, so a callback left behind would come due here, after the confetti
    // is destroyed.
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
    // The sink refers to the local string, so it is removed before that string goes out of scope.
    engine::Log::setSink(nullptr);
    EXPECT_EQ(confetti->numChildren(), 0);
    EXPECT_NE(traced.find("Confetti: no paper atlas"), std::string::npos) << traced;
    confetti->stop();
}

TEST_F(ConfettiTest, AStyleWithoutFramesIsTracedOnceAndLeftOut) {
    // Holds frames for style 0 only, 18 of them side by side in the top row, under two-digit names
    // such as paper0_07.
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
    EXPECT_GT(confetti->numChildren(), 0);
    std::size_t aboutStyle3 = 0;
    for (const auto& line : lines) aboutStyle3 += line.find("\"paper3\"") != std::string::npos;
    // A second of drops has many chances to pick the missing style, yet it is reported once, not
    // for every paper.
    EXPECT_EQ(aboutStyle3, 1u);
    for (const auto& paper : papers(*confetti)) {
        EXPECT_EQ(paper->animation()->texture()->region().y, 0);
    }
}

}  // namespace
}  // namespace training::hud_testing

/*
 * Checks the short texts that float up over the match and fade: where they appear, how they move,
 * when they leave and how they are reused. Particles::emit lists a text and puts it on the UI
 * layer, the juggler moves it as the fixture runs time, and Particles::update collects it once its
 * flight is over. A collected text goes to the pool for the next emit, unless something else still
 * holds it. The list and the pool are shared by all tests, so each test ends with a reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HudFixture.h"
#include "engine/platform/Log.h"
#include "training/particles/Particles.h"

namespace training::hud_testing {
namespace {

class ParticlesTest : public HudFixture {
  protected:
    void TearDown() override {
        // Comes before the base teardown, so that texts left on the UI layer are taken off while
        // the fixture is still up.
        Particles::reset();
        HudFixture::TearDown();
    }

    static ParticlePtr emitAt(double x, double y, const std::string& text = "+50",
                              std::uint32_t color = 0xF5C519) {
        return Particles::emit({x, y, text, color});
    }
};

TEST_F(ParticlesTest, EmitShowsTheTextCentredOnItsPoint) {
    const auto text = emitAt(300, 500, "+120", 0xF5C519);
    ASSERT_EQ(Particles::particle.size(), 1u);
    EXPECT_EQ(Particles::particle.back(), text);
    // The last child of the layer is drawn on top, so a new text covers the older ones.
    EXPECT_EQ(layer(RenderEngine::UI).getChildAt(layer(RenderEngine::UI).numChildren() - 1), text);
    const auto& field = *text->textField();
    EXPECT_EQ(field.text(), "+120");
    EXPECT_EQ(field.color(), 0xF5C519u);
    EXPECT_EQ(field.fontName(), "BorisBlackBloxx");
    EXPECT_EQ(field.fontSize(), 36);
    EXPECT_EQ(field.boxWidth(), 520);
    EXPECT_EQ(field.boxHeight(), 50);
    EXPECT_EQ(field.hAlign(), engine::HAlign::Center);
    EXPECT_EQ(field.vAlign(), engine::VAlign::Center);
    EXPECT_FALSE(field.touchable());
    // Half of the 520 by 50 box to the left and up, which puts the middle of the box on the
    // particle's own x and y.
    EXPECT_EQ(field.x(), -260);
    EXPECT_EQ(field.y(), -25);
    EXPECT_EQ(text->x(), 300);
    EXPECT_EQ(text->y(), 500);
    // No time has run yet, and the fade starts from nothing.
    EXPECT_EQ(text->alpha(), 0);
}

struct PlaceCase {
    double x, y;
    float shownX, shownY;
};

class ParticlePlace : public ParticlesTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ParticlePlace, KeepsTheTextOnTheCanvas) {
    const auto text = emitAt(GetParam().x, GetParam().y);
    EXPECT_EQ(text->x(), GetParam().shownX);
    EXPECT_EQ(text->y(), GetParam().shownY);
}

// x is held to 10..370 and y to 10..925, each on its own: 600 becomes 370 while its y of 500
// stays. The last two cases stand exactly on the limits and must not move.
INSTANTIATE_TEST_SUITE_P(
    Points, ParticlePlace,
    ::testing::Values(PlaceCase{600, 500, 370, 500}, PlaceCase{-50, 500, 10, 500},
                      PlaceCase{300, 2000, 300, 925}, PlaceCase{300, -40, 300, 10},
                      PlaceCase{370, 925, 370, 925}, PlaceCase{10, 10, 10, 10}));

// Rise in over 0.5 s (1 - (1 - t)^5), hold 0.1 s, rise out over 0.5 s (t^5).
struct FlightCase {
    double seconds;
    float y;
    float alpha;
};

class ParticleFlight : public ParticlesTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(ParticleFlight, RisesAndFadesOnTime) {
    const auto text = emitAt(300, 500);
    runSeconds(GetParam().seconds);
    EXPECT_NEAR(text->y(), GetParam().y, 1e-3) << GetParam().seconds << " s";
    EXPECT_NEAR(text->alpha(), GetParam().alpha, 1e-4) << GetParam().seconds << " s";
}

// At 0.25 s the rise is half through: 1 - 0.5^5 = 0.96875 of 60 units, so y is 441.875. At 0.85 s
// the way out is half through: 0.5^5 = 0.03125, so y is 438.125 and alpha 1 - 0.03125. At 2 s the
// text still rests where the flight ended.
INSTANTIATE_TEST_SUITE_P(Times, ParticleFlight,
                         ::testing::Values(FlightCase{0.25, 500 - 60 * 0.96875f, 0.96875f},
                                           FlightCase{0.5, 440, 1}, FlightCase{0.6, 440, 1},
                                           FlightCase{0.85, 440 - 60 * 0.03125f, 0.96875f},
                                           FlightCase{1.1, 380, 0}, FlightCase{2, 380, 0}));

TEST_F(ParticlesTest, AFadedTextLeavesWithTheNextUpdate) {
    const auto text = emitAt(300, 500);
    // 0.4 s into the way out, so the text is still partly visible and the update must leave it
    // listed.
    runSeconds(1.0);
    Particles::update();
    EXPECT_FALSE(text->update());
    EXPECT_EQ(Particles::particle.size(), 1u);

    // 1.1 s, and the step in which 1/60 s steps really add up to it.
    runSeconds(0.1);
    runSteps(1);
    EXPECT_TRUE(text->update());
    // Still listed and shown until the match's next frame collects it.
    EXPECT_EQ(Particles::particle.size(), 1u);
    EXPECT_NE(text->parent(), nullptr);

    Particles::update();
    EXPECT_TRUE(Particles::particle.empty());
    EXPECT_EQ(text->parent(), nullptr);
    // The test still holds the text, so it is stripped of its field instead of being pooled.
    EXPECT_EQ(text->textField(), nullptr);
    EXPECT_EQ(text->numChildren(), 0);
}

TEST_F(ParticlesTest, TextsOfOneFrameEachLeaveOnTheirOwnSchedule) {
    const auto first = emitAt(100, 500, "+50");
    const auto second = emitAt(100, 460, "+25", 0x00FF00);
    runSeconds(0.5);
    const auto third = emitAt(200, 300, "-3sec", 0xFF0000);
    EXPECT_EQ(first->alpha(), second->alpha());

    // The first two texts are now just past 1.1 s and the third just past 0.6 s. Two neighbours
    // leave in one update, which would show an entry skipped while the list shrinks.
    runSeconds(0.6);
    runSteps(1);
    Particles::update();
    ASSERT_EQ(Particles::particle.size(), 1u);
    EXPECT_EQ(Particles::particle[0], third);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(second->parent(), nullptr);

    runSeconds(0.5);
    runSteps(1);
    Particles::update();
    EXPECT_TRUE(Particles::particle.empty());
    EXPECT_EQ(layer(RenderEngine::UI).numChildren(), 0);
}

TEST_F(ParticlesTest, UpdateOfAnEmptyListDoesNothing) {
    Particles::update();
    EXPECT_TRUE(Particles::particle.empty());
}

TEST_F(ParticlesTest, RemovingAPlaceOutsideTheListIsReportedAndIgnored) {
    emitAt(100, 100);
    const engine::MisuseTolerated onPurpose;
    std::string traced;
    // The sink writes into a local string by reference, so it has to be taken out again before the
    // test returns.
    engine::Log::setSink([&](const std::string& line) { traced += line; });
    Particles::removeParticle(3);
    engine::Log::setSink(nullptr);
    EXPECT_EQ(Particles::particle.size(), 1u);
    EXPECT_NE(traced.find("no floating text at place 3"), std::string::npos) << traced;
}

TEST_F(ParticlesTest, ResetTakesEveryTextAwayMidFlight) {
    const auto text = emitAt(300, 500);
    runSeconds(0.3);
    const std::size_t running = juggler().size();
    Particles::reset();
    EXPECT_TRUE(Particles::particle.empty());
    EXPECT_EQ(text->parent(), nullptr);
    // Each flying text has one entry in the juggler, and reset must remove that one and no other.
    EXPECT_EQ(juggler().size(), running - 1);
    const float y = text->y();
    runSeconds(1);
    EXPECT_EQ(text->y(), y);
}

// The text is made directly, without emit, so the local pointer is its only owner and the end of
// the block destroys it.
TEST_F(ParticlesTest, ATextDroppedMidFlightTakesItsAnimationWithIt) {
    const std::size_t before = juggler().size();
    {
        auto text = std::make_shared<Particle>(ParticleRecord{300, 500, "+10", 0xF5C519});
        EXPECT_EQ(juggler().size(), before + 1);
    }
    EXPECT_EQ(juggler().size(), before);
    // Longer than a whole flight: an animation left behind would act on the destroyed text here.
    runSeconds(1.2);
}

// A text taken again from the pool, against one made new with the same record: the same
// text, colour, outline, place and fade at every moment of the flight, whatever the pooled
// one showed before.
struct ReuseCase {
    // Becomes the test's name suffix, so it must be unique and hold only letters and digits.
    const char* name;
    ParticleRecord before;  // what the pooled text showed first
    ParticleRecord record;
};

class ParticleReuse : public ParticlesTest, public ::testing::WithParamInterface<ReuseCase> {
  protected:
    // Compares exactly, without a tolerance, because both texts go through the same time steps and
    // so round alike.
    static void expectSame(const Particle& pooled, const Particle& made, double at) {
        SCOPED_TRACE(::testing::Message() << at << " s");
        EXPECT_EQ(pooled.x(), made.x());
        EXPECT_EQ(pooled.y(), made.y());
        EXPECT_EQ(pooled.alpha(), made.alpha());
        EXPECT_EQ(pooled.update(), made.update());
        // Stops here on a mismatch, since the loop below uses one count to index both texts.
        ASSERT_EQ(pooled.numChildren(), made.numChildren());
        for (int i = 0; i < made.numChildren(); ++i) {
            const auto* a = dynamic_cast<const engine::TextField*>(pooled.getChildAt(i).get());
            const auto* b = dynamic_cast<const engine::TextField*>(made.getChildAt(i).get());
            ASSERT_TRUE(a && b) << "child " << i;
            EXPECT_EQ(a->text(), b->text()) << "child " << i;
            EXPECT_EQ(a->color(), b->color()) << "child " << i;
            EXPECT_EQ(a->fontName(), b->fontName()) << "child " << i;
            EXPECT_EQ(a->fontSize(), b->fontSize()) << "child " << i;
            EXPECT_EQ(a->x(), b->x()) << "child " << i;
            EXPECT_EQ(a->y(), b->y()) << "child " << i;
            EXPECT_EQ(a->name(), b->name()) << "child " << i;
            EXPECT_EQ(a->visible(), b->visible()) << "child " << i;
        }
    }
};

TEST_P(ParticleReuse, ShowsWhatANewOneShows) {
    const auto& c = GetParam();
    // A plain pointer, because a shared one would count as a holder and keep the text out of the
    // pool. It serves only to compare addresses later.
    const Particle* first = Particles::emit(c.before).get();
    runSeconds(1.2);
    Particles::update();
    ASSERT_EQ(Particles::pool.size(), 1u) << "the text that left, held by nobody, is kept";

    const auto pooled = Particles::emit(c.record);
    EXPECT_EQ(pooled.get(), first) << "taken from the pool";
    EXPECT_TRUE(Particles::pool.empty());
    EXPECT_EQ(pooled->data().text, c.record.text);
    EXPECT_EQ(layer(RenderEngine::UI).getChildAt(layer(RenderEngine::UI).numChildren() - 1),
              pooled);
    // Made with no time run since the emit, so both flights start at the same moment.
    const auto made = std::make_shared<Particle>(c.record);
    double at = 0;
    expectSame(*pooled, *made, at);
    // Compares at 0.25, 0.6, 0.85, 1.1 and 1.3 s: during the rise, at the end of the hold, during
    // the way out, at its end and after it.
    for (const double step : {0.25, 0.35, 0.25, 0.25, 0.2}) {
        runSeconds(step);
        at += step;
        expectSame(*pooled, *made, at);
    }
    EXPECT_TRUE(pooled->update()) << "faded out on time";
}

// The earlier text differs from the new one in wording, colour or length, so anything left over
// would show. In the last case, -50, 2000 must be limited to 10, 925 on reuse too.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ParticleReuse,
    ::testing::Values(
        ReuseCase{"points", {300, 500, "+50", 0xF5C519}, {120, 640, "+100", 0xF5C519}},
        ReuseCase{"secondsLost", {300, 500, "+50", 0xF5C519}, {200, 300, "-3sec", 0xFF0000}},
        ReuseCase{"sameText", {100, 200, "+100", 0xF5C519}, {400, 700, "+100", 0xF5C519}},
        ReuseCase{"longWords", {300, 500, "+50", 0xF5C519}, {320, 480, "TEST COMPLETE", 0xF5C519}},
        ReuseCase{"clampedToTheCanvas", {300, 500, "+50", 0xF5C519}, {-50, 2000, "+25", 0x00FF00}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticlesTest, ATextStillHeldElsewhereIsClearedNotPooled) {
    const auto text = emitAt(300, 500);
    runSeconds(1.2);
    Particles::update();
    EXPECT_TRUE(Particles::pool.empty());
    EXPECT_EQ(text->textField(), nullptr);
}

TEST_F(ParticlesTest, ResetEmptiesThePool) {
    emitAt(300, 500);
    runSeconds(1.2);
    Particles::update();
    ASSERT_EQ(Particles::pool.size(), 1u);
    // A second holder keeps the text alive after the pool lets go, so that its clearing can be
    // checked.
    const auto pooled = Particles::pool.front();
    Particles::reset();
    EXPECT_TRUE(Particles::pool.empty());
    EXPECT_EQ(pooled->textField(), nullptr);
}

}  // namespace
}  // namespace training::hud_testing

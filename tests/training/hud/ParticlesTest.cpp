/*
 * Checks the life of floating score texts: emitting one puts it on the UI layer and in a shared
 * static list, the juggler lifts and fades it, and a later update of the list takes it out. Time
 * passes only through the fixture's steps, so positions can be compared with exact points of the
 * curve. Running the juggler does not remove a finished text; Particles::update() has to follow.
 * The list outlives a single test, so teardown empties it.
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
    // The list is emptied before the base class stops the application, so the texts leave their
    // layer and juggler while both still exist.
    void TearDown() override {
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
    // Minus half of 520 and of 50, so the particle's own position is the centre of the text box.
    EXPECT_EQ(field.x(), -260);
    EXPECT_EQ(field.y(), -25);
    EXPECT_EQ(text->x(), 300);
    EXPECT_EQ(text->y(), 500);
    EXPECT_EQ(text->alpha(), 0);
}

struct PlaceCase {
    double x, y;
    float shownX, shownY;
};

class ParticlePlace : public ParticlesTest, public ::testing::WithParamInterface<PlaceCase> {};

// x is held to 10..370 and y to 10..925. At x 370 the box ends at 370 + 260 = 630, and at y 925 it
// ends at 950, both 10 short of the canvas edge. The last two cases sit on the limits and must not
// shift.
TEST_P(ParticlePlace, KeepsTheTextOnTheCanvas) {
    const auto text = emitAt(GetParam().x, GetParam().y);
    EXPECT_EQ(text->x(), GetParam().shownX);
    EXPECT_EQ(text->y(), GetParam().shownY);
}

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

INSTANTIATE_TEST_SUITE_P(Times, ParticleFlight,
                         ::testing::Values(FlightCase{0.25, 500 - 60 * 0.96875f, 0.96875f},
                                           FlightCase{0.5, 440, 1}, FlightCase{0.6, 440, 1},
                                           FlightCase{0.85, 440 - 60 * 0.03125f, 0.96875f},
                                           FlightCase{1.1, 380, 0}, FlightCase{2, 380, 0}));

TEST_F(ParticlesTest, AFadedTextLeavesWithTheNextUpdate) {
    const auto text = emitAt(300, 500);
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
    EXPECT_EQ(text->textField(), nullptr);
    EXPECT_EQ(text->numChildren(), 0);
}

// The first two texts end in the same update, so the sweep must not skip the neighbour of an entry
// it removes. The third is 30 steps younger and has to survive that sweep.
TEST_F(ParticlesTest, TextsOfOneFrameEachLeaveOnTheirOwnSchedule) {
    const auto first = emitAt(100, 500, "+50");
    const auto second = emitAt(100, 460, "+25", 0x00FF00);
    runSeconds(0.5);
    const auto third = emitAt(200, 300, "-3sec", 0xFF0000);
    EXPECT_EQ(first->alpha(), second->alpha());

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
    engine::Log::setSink([&](const std::string& line) { traced += line; });
    Particles::removeParticle(3);
    // The sink writes to a local string by reference, so it is taken off before that string goes
    // out of scope.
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
    // A text counts as one entry in the juggler, and the reset removes it together with the text.
    EXPECT_EQ(juggler().size(), running - 1);
    const float y = text->y();
    runSeconds(1);
    EXPECT_EQ(text->y(), y);
}

// This text is made directly, neither listed nor shown, so the local pointer is its sole owner and
// its destructor has to clear the juggler.
TEST_F(ParticlesTest, ATextDroppedMidFlightTakesItsAnimationWithIt) {
    const std::size_t before = juggler().size();
    {
        auto text = std::make_shared<Particle>(ParticleRecord{300, 500, "+10", 0xF5C519});
        EXPECT_EQ(juggler().size(), before + 1);
    }
    EXPECT_EQ(juggler().size(), before);
    // Runs past the full 1.1 s flight, since an animation left behind would now write to a
    // destroyed text.
    runSeconds(1.2);
}

}  // namespace
}  // namespace training::hud_testing

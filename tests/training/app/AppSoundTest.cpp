/*
 * Checks the sound toggle, the silence while in the background and where the sound buttons stand.
 * The toggle works on FXSounds::effectsLevel and the background on FXSounds::masterVolume, two
 * separate values, and both are static, so they are read directly after the driver has acted.
 */
#include <gtest/gtest.h>

#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"
#include "training/FXSounds.h"
#include "training/Main.h"

namespace training::testing {
namespace {

class SoundControls : public AppFixture {};

TEST_F(SoundControls, ToggleMutesEverythingAndTwoPressesRestore) {
    ASSERT_TRUE(start());
    driver->wait(1000);
    auto& main = *Main::_instance;
    ASSERT_TRUE(main.muteBtn->visible());
    // localToGlobal gives scaled coordinates while tap() takes canvas ones, hence the division.
    // The point is worked out once, while the mute button is showing.
    const auto centre = [&] {
        const auto p = main.muteBtn->localToGlobal({0, 0});
        const auto scale = static_cast<float>(main.scale());
        return engine::Point{p.x / scale, p.y / scale};
    }();
    driver->tap(centre.x, centre.y);
    EXPECT_EQ(FXSounds::effectsLevel, 0);
    EXPECT_FALSE(main.muteBtn->visible());
    EXPECT_TRUE(main.unmuteBtn->visible());
    // The same point now hits the unmute button, which stands in the same place.
    driver->tap(centre.x, centre.y);
    EXPECT_EQ(FXSounds::effectsLevel, 1);
    EXPECT_TRUE(main.muteBtn->visible());
    EXPECT_FALSE(main.unmuteBtn->visible());
}

TEST_F(SoundControls, BackgroundSilencesAndForegroundRestores) {
    ASSERT_TRUE(start());
    auto r = runScenario(*driver, "background\nsteps 1\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(FXSounds::masterVolume, 0);
    r = runScenario(*driver, "foreground\nsteps 1\n");
    EXPECT_EQ(FXSounds::masterVolume, 1);
}

TEST_F(SoundControls, SoundButtonsStandLeftOfTheBackButton) {
    ASSERT_TRUE(start());  // first run: the instructions, with a back button
    driver->wait(1000);
    auto d = driver->dump();
    const auto* back = findButton(d, "", "pauseButtonNormal");
    const auto* mute = findButton(d, "", "muteNormal");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(mute, nullptr);
    EXPECT_NEAR(back->at("y").get<double>(), 40, 0.5);
    EXPECT_NEAR(mute->at("y").get<double>(), 40, 0.5);
    // Taken from the live button, so the expected distance follows its size.
    const double width = Main::_instance->muteBtn->width();
    EXPECT_NEAR(back->at("x").get<double>() - mute->at("x").get<double>(), width + 10, 1);
}

}  // namespace
}  // namespace training::testing

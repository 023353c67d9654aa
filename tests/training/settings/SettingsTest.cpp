// The settings as a player meets them: pressed on the settings screen, kept across a restart,
// each stored value checked on its own, and applied at once - the corner buttons and the
// score swap sides for a left-handed player, and a match played at a speed records it.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"
#include "training/settings/Settings.h"

namespace training::testing {
namespace {

using nlohmann::json;

// Each test writes the store file, starts the app on it, drives it with a script and checks the
// JSON dump that the script leaves. The store has to be written before start(), because the
// settings under test come from that file.
class SettingsFlow : public AppFixture {
  protected:
    // Replaces the whole file, so a key missing from values is gone from the store. The stream
    // closes on return, which puts the text on disk before the app starts.
    void writeStore(const json& values) {
        std::ofstream out(storePath());
        out << values.dump();
    }
    // Only the last dump of the script is returned. A failing script doesn't stop the test here;
    // with no dump the result is a null json, and a later at() on it throws.
    json run(const std::string& script) {
        auto r = runScenario(*driver, script);
        EXPECT_EQ(r.status, 0) << r.errors;
        return r.dumps.empty() ? json() : r.dumps.back();
    }
    // The result points into dump, so the caller must keep that json in a named variable for as
    // long as it uses the pointer. It is null if no button has the texture.
    static const json* button(const json& dump, const std::string& texture) {
        for (const auto& b : dump.at("buttons")) {
            if (b.at("texture") == texture) return &b;
        }
        return nullptr;
    }
};

TEST_F(SettingsFlow, PressedSettingsAreSavedAndSurviveARestart) {
    // The 3v1 score is there to show that saving settings leaves the other keys of the store
    // alone.
    writeStore({{"runs", 1}, {"3v1", 700}});
    ASSERT_TRUE(start());
    const json shown =
        run("wait-for settings\nsettings\nwait-for back\npress 1.25\u00D7\npress REDUCED MOTION\n"
            "press LARGER TEXT\npress LEFT-HANDED\ndump\n");
    EXPECT_EQ(shown.at("screen"), "SettingsScreen");
    const json expected = {
        {"speed", 1.25}, {"reducedMotion", true}, {"largerText", true}, {"leftHanded", true}};
    EXPECT_EQ(shown.at("settings"), expected);
    EXPECT_TRUE(hasText(shown, "ON"));
    // A single toggle that missed its press would still show OFF.
    EXPECT_FALSE(hasText(shown, "OFF"));
    const json& disk = shown.at("store");
    // The store holds the speed as a whole per cent, 125, where the dump's settings give the
    // factor 1.25.
    EXPECT_EQ(disk.at(Settings::SPEED_KEY), 125);
    for (const char* key :
         {Settings::REDUCED_MOTION_KEY, Settings::LARGER_TEXT_KEY, Settings::LEFT_HANDED_KEY})
        EXPECT_EQ(disk.at(key), 1) << key;
    EXPECT_EQ(disk.at("3v1"), 700);

    ASSERT_TRUE(driver->restart());
    const json again = run("dump\n");
    EXPECT_EQ(again.at("settings"), expected);
    // And pressed again, each goes back alone.
    const json off = run("wait-for settings\nsettings\nwait-for back\npress LARGER TEXT\ndump\n");
    EXPECT_EQ(off.at("settings").at("largerText"), false);
    EXPECT_EQ(off.at("settings").at("leftHanded"), true);
    // Switching off writes 0 and keeps the key.
    EXPECT_EQ(off.at("store").at(Settings::LARGER_TEXT_KEY), 0);
}

TEST_F(SettingsFlow, AWronglyStoredSettingFallsBackAloneAndTheOthersStay) {
    struct Case {
        const char* key;
        json bad;
    };
    const Case cases[] = {
        {Settings::SPEED_KEY, "fast"},
        {Settings::SPEED_KEY, 90},  // not a speed offered
        {Settings::SPEED_KEY, 300},
        {Settings::SPEED_KEY, 1.25},  // a speed, not per cent
        {Settings::LEFT_HANDED_KEY, 2},
        {Settings::LARGER_TEXT_KEY, "yes"},
        {Settings::REDUCED_MOTION_KEY, json::array({1})},
    };
    // Every setting here differs from its default, so a fallback shows up, and so does a good
    // value lost along with the bad one.
    const json good = {{"runs", 1},
                       {"3v1", 500},
                       {Settings::SPEED_KEY, 75},
                       {Settings::REDUCED_MOTION_KEY, 1},
                       {Settings::LARGER_TEXT_KEY, 1},
                       {Settings::LEFT_HANDED_KEY, 1}};
    const json goodSettings = {
        {"speed", 0.75}, {"reducedMotion", true}, {"largerText", true}, {"leftHanded", true}};
    const json defaults = {
        {"speed", 1.0}, {"reducedMotion", false}, {"largerText", false}, {"leftHanded", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.bad.dump());
        driver.reset();
        // The files beside the store go too, so nothing saved in the previous case can reach this
        // one.
        for (const char* suffix : {"", ".bak", ".tmp"})
            std::filesystem::remove(storePath().string() + suffix);
        json stored = good;
        stored[c.key] = c.bad;
        writeStore(stored);
        ASSERT_TRUE(start());
        const json d = run("dump\n");
        json expected = goodSettings;
        for (const char* name : {"speed", "reducedMotion", "largerText", "leftHanded"}) {
            // The toggles have the same name in the store and in the dump, but the speed's key
            // differs and is matched separately. A stored speed of 90, for example, expects speed
            // 1.0 with the three toggles still true.
            const bool thisOne =
                (std::string(c.key) == Settings::SPEED_KEY && std::string(name) == "speed") ||
                std::string(c.key) == name;
            if (thisOne) expected[name] = defaults[name];
        }
        EXPECT_EQ(d.at("settings"), expected);
        EXPECT_EQ(d.at("store").at("3v1"), 500);
    }
}

TEST_F(SettingsFlow, LeftHandedPutsTheCornerButtonsLeftAndTheScoreAndGearRight) {
    struct Case {
        bool leftHanded;
        float pauseX, gearX;  // centres, canvas units
    };
    // The two places mirror each other on the 640 wide canvas: 640 - 596 = 44.
    for (const Case& c : {Case{false, 596, 44}, Case{true, 44, 596}}) {
        SCOPED_TRACE(c.leftHanded);
        driver.reset();
        std::filesystem::remove(storePath());
        writeStore({{"runs", 1}, {Settings::LEFT_HANDED_KEY, c.leftHanded ? 1 : 0}});
        ASSERT_TRUE(start());
        const json menu = run("wait 1500\ndump\n");
        const json* gear = button(menu, "settingsNormal");
        const json* sound = button(menu, "muteNormal");
        ASSERT_TRUE(gear && sound);
        EXPECT_NEAR(gear->at("x").get<float>(), c.gearX, 1);
        EXPECT_NEAR(sound->at("x").get<float>(), c.pauseX, 1);

        // The store file stays, so the match starts with the same hand as the menu.
        driver.reset();
        driver::Driver::Options o;
        o.openMode = "5v2";
        ASSERT_TRUE(start(o));
        const json match = run("wait 2200\ndump\n");
        const json* pause = button(match, "pauseButtonNormal");
        const json* mute = button(match, "muteNormal");
        ASSERT_TRUE(pause && mute);
        EXPECT_NEAR(pause->at("x").get<float>(), c.pauseX, 1);
        // The sound button beside it, further in.
        EXPECT_GT(std::abs(mute->at("x").get<float>() - 320), 180);
        // Distances from the centre line at 320 serve both hands: pause is 276 away on either
        // side, so the sound button must lie between 180 and 276.
        EXPECT_LT(std::abs(mute->at("x").get<float>() - 320),
                  std::abs(pause->at("x").get<float>() - 320));
        // The score in the other corner.
        bool sawScore = false;
        for (const auto& t : match.at("textBounds")) {
            // No tap is made, so the score still reads 0.
            if (t.at("text") != "0") continue;
            sawScore = true;
            const float left = t.at("drawn")[0], right = left + t.at("drawn")[2].get<float>();
            if (c.leftHanded) {
                EXPECT_GT(left, 500);
            } else {
                EXPECT_LT(right, 140);
            }
        }
        // Without this, a score that was not drawn at all would pass the loop unchecked.
        EXPECT_TRUE(sawScore);
    }
}

TEST_F(SettingsFlow, AMatchRecordsTheSpeedItWasPlayedAtAndProgressShowsThatSpeed) {
    writeStore({{"runs", 1}, {Settings::SPEED_KEY, 125}});
    driver::Driver::Options o;
    o.openMode = "5v2";
    ASSERT_TRUE(start(o));
    // No tap: the first decision clock runs out.
    const json over = run("wait 12000\ndump\n");
    ASSERT_EQ(over.at("history").size(), 1u);
    EXPECT_EQ(over.at("history")[0].at("speed"), 1.25);
    EXPECT_EQ(over.at("match").at("gameOver").at("reason"), "YOUR TIME RAN OUT!");
    // The clock of 7 s of the match ran out after 7 / 1.25 = 5.6 s.
    EXPECT_EQ(over.at("history")[0].at("averageMs"), 7000);

    // At 1x the progress screen leaves that match out; at 1.25x it shows it.
    const json progress =
        run("press MAIN MENU\nwait-for PROGRESS\npress PROGRESS\nwait-for back\ndump\n");
    ASSERT_EQ(progress.at("screen"), "ProgressScreen");
    EXPECT_EQ(progress.at("progress").at("score").at("points").size(), 1u);
    // The script goes on from the progress screen, hence the first back. Only the speed setting
    // changes; the recorded match stays at 1.25.
    const json slower =
        run("back\nwait-for settings\nsettings\nwait-for back\npress 1\u00D7\nback\nwait-for "
            "PROGRESS\npress PROGRESS\nwait-for back\ndump\n");
    EXPECT_TRUE(slower.at("progress").at("score").at("points").empty());
}

}  // namespace
}  // namespace training::testing

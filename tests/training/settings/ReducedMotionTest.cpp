// Reduced motion: the menus' buttons and titles appear where they come to rest - no tween of
// a slide is left on the screen's juggler after the step that shows it - and the replay of a
// match is four still pictures instead of moving ones. The match itself plays as ever.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/anim/Juggler.h"
#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"
#include "training/Main.h"
#include "training/feedback/ReplayPlayer.h"
#include "training/game/Game.h"
#include "training/game/Player.h"
#include "training/settings/Settings.h"

namespace training::testing {
namespace {

using nlohmann::json;

class ReducedMotion : public AppFixture {
  protected:
    void startWith(bool reduced, const std::string& openMode = {}) {
        driver.reset();
        for (const char* suffix : {"", ".bak", ".tmp"})
            std::filesystem::remove(storePath().string() + suffix);
        {
            std::ofstream out(storePath());
            out << json{{"runs", 1}, {Settings::REDUCED_MOTION_KEY, reduced ? 1 : 0}}.dump();
        }
        driver::Driver::Options o;
        o.openMode = openMode;
        ASSERT_TRUE(start(o));
    }
    // Steps until the screen of that name is current.
    void stepUntil(const std::string& screen) {
        for (int i = 0; i < 600; ++i) {
            const auto* s = Main::_instance->currentScreen();
            if (s != nullptr && s->name() == screen) return;
            driver->steps(1);
        }
        ADD_FAILURE() << "no " << screen;
    }
};

TEST_F(ReducedMotion, MenuScreensShowTheirButtonsInPlaceWithNoSlideLeft) {
    struct Case {
        const char* press;  // from the start menu
        const char* screen;
    };
    for (const Case& c : {Case{nullptr, "StartScreen"}, Case{"PLAY", "ModeSelection"},
                          Case{"TRAINING", "TrainingScreen"}, Case{"MISSIONS", "Missions"},
                          Case{"settings", "SettingsScreen"}}) {
        SCOPED_TRACE(c.screen);
        for (bool reduced : {true, false}) {
            SCOPED_TRACE(reduced);
            startWith(reduced);
            if (c.press != nullptr) {
                std::string error;
                stepUntil("StartScreen");
                const bool pressed =
                    driver->waitFor(c.press, &error) &&
                    (std::string(c.press) == "settings" ? driver->settings(&error)
                                                        : driver->press(c.press, &error));
                ASSERT_TRUE(pressed) << error;
            }
            stepUntil(c.screen);
            // The step that shows the screen ran its zero-length slides; one more settles it.
            driver->steps(1);
            const std::size_t left = Main::_instance->currentScreen()->scope().juggler().size();
            if (reduced) {
                EXPECT_EQ(left, 0u);
                // Every labelled button stands in the visible canvas at once.
                const json shown = driver->dump();
                for (const auto& b : shown.at("buttons")) {
                    const float x = b.at("x");
                    EXPECT_TRUE(x > 0 && x < 640) << b.dump();
                }
            } else {
                EXPECT_GT(left, 0u);  // the slides are still running
            }
        }
    }
}

TEST_F(ReducedMotion, TheReplayIsFourStillPictures) {
    startWith(true, "5v2");
    // A pass a defender reaches (the interception scenario's tap).
    const auto r = runScenario(*driver, "wait 1500\ntapFigure 3\nwait 3000\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    Game* game = Game::_instance;
    ASSERT_NE(game, nullptr);
    std::string error;
    ASSERT_TRUE(driver->waitFor("REPLAY", &error)) << error;
    ASSERT_TRUE(driver->press("REPLAY", &error)) << error;
    ASSERT_TRUE(driver->dump().at("match").at("replaying"));
    // The drawn places of the figures change only when the next picture comes.
    auto drawn = [game] {
        std::vector<std::pair<float, float>> at;
        for (const auto& p : game->outPlayers) at.emplace_back(p->x(), p->y());
        for (const auto& p : game->inPlayers) at.emplace_back(p->x(), p->y());
        return at;
    };
    int changes = 0, steps = 0;
    auto before = drawn();
    while (driver->dump().at("match").at("replaying") && steps < 2000) {
        driver->steps(1);
        ++steps;
        const auto now = drawn();
        if (now != before) ++changes;
        before = now;
    }
    EXPECT_FALSE(driver->dump().at("match").at("replaying"));
    // Three more pictures after the first, a second each, then the places as they were.
    EXPECT_LE(changes, static_cast<int>(ReplayPlayer::STILL_FRAMES));
    EXPECT_GE(changes, 2);
    EXPECT_NEAR(steps, ReplayPlayer::STILL_FRAMES * ReplayPlayer::STILL_HOLD_STEPS, 2);
}

}  // namespace
}  // namespace training::testing

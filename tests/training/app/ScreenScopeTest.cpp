// Every screen ends through its scope: disposed in the middle of its tweens, timers and
// listeners it leaves the game's juggler, the timers, the layers and the listeners as it found
// them; and a long match holds no more than it needs at any time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Juggler.h"
#include "engine/anim/Timers.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"
#include "training/HowToPlay.h"
#include "training/Main.h"
#include "training/Missions.h"
#include "training/ModeSelection.h"
#include "training/ProgressScreen.h"
#include "training/RenderEngine.h"
#include "training/SaveLoadGame.h"
#include "training/StartScreen.h"
#include "training/TrainingScreen.h"
#include "training/controls/GameOverScreen.h"
#include "training/game/Game.h"
#include "training/threshold/ThresholdResult.h"
#include "training/threshold/ThresholdTest.h"

namespace training::testing {
namespace {

// What the screens share and may leave behind.
struct Counts {
    std::size_t juggler = 0, timers = 0, rootListeners = 0;
    std::array<int, 4> layerChildren{};
    std::array<std::size_t, 4> layerListeners{};
    bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Counts& c) {
    out << "juggler " << c.juggler << ", timers " << c.timers << ", root listeners "
        << c.rootListeners << ", layers";
    for (std::size_t i = 0; i < 4; ++i) {
        out << " " << c.layerChildren[i] << "/" << c.layerListeners[i];
    }
    return out;
}

Counts countsNow() {
    Counts c;
    c.juggler = Main::_instance->juggler().size();
    c.timers = Main::_instance->timers().size();
    c.rootListeners = Main::_instance->numEventListeners();
    for (std::size_t i = 0; i < 4; ++i) {
        c.layerChildren[i] = RenderEngine::layers[i]->numChildren();
        c.layerListeners[i] = RenderEngine::layers[i]->numEventListeners();
    }
    return c;
}

class ScreenScopes : public AppFixture {};

struct ScreenCase {
    const char* name;
    std::function<std::unique_ptr<Screen>()> make;
    Record record;
    double seconds;  // into the screen when it is disposed
    // What to do meanwhile, once the screen has had that long.
    std::function<void(Screen&)> then;
    bool tweens;  // it has tweens, clips or calls of its own running at that moment
    bool timers;  // and timers
};

TEST_F(ScreenScopes, AScreenDisposedMidWayLeavesNothingBehind) {
    const ScreenCase cases[] = {
        {"start menu",
         [] { return std::make_unique<StartScreen>(); },
         nullptr,
         0.3,
         {},
         true,
         false},
        {"modes", [] { return std::make_unique<ModeSelection>(); }, nullptr, 0.3, {}, true, false},
        {"lessons",
         [] { return std::make_unique<TrainingScreen>(); },
         nullptr,
         0.3,
         {},
         true,
         false},
        {"missions", [] { return std::make_unique<Missions>(); }, nullptr, 0.3, {}, true, false},
        {"progress of no match yet",
         [] { return std::make_unique<ProgressScreen>(); },
         nullptr,
         0.3,
         {},
         true,
         false},
        {"progress, a tab chosen and exported",
         [] {
             SaveLoadGame::history.append(HistoryRecord::ofMatch(
                 {"5v2", 120, 4, "BALL LOST", false}, {}, {2024, 6, 1, 10, 0, 0}, 1.0));
             return std::make_unique<ProgressScreen>();
         },
         nullptr, 0.3,
         [](Screen& s) {
             auto& progress = static_cast<ProgressScreen&>(s);
             progress.choose("3v1Blitz");
             progress.exportHistory();
         },
         true, false},
        {"instructions",
         [] { return std::make_unique<HowToPlay>(); },
         nullptr,
         0.3,
         {},
         true,
         false},
        // The lesson waits a second for the figures' sheets before it builds the pitch.
        {"lesson being built",
         [] { return std::make_unique<Game>(); },
         TrainingScreen::lessonRecord(TrainingScreen::Action::Receiving),
         0.5,
         {},
         false,
         true},
        {"lesson about to start",
         [] { return std::make_unique<Game>(); },
         TrainingScreen::lessonRecord(TrainingScreen::Action::Passing),
         0.7,
         {},
         true,
         true},
        {"match in play",
         [] { return std::make_unique<Game>(); },
         ModeSelection::matchRecord("5v2"),
         2,
         {},
         true,
         false},
        // A new best after ten matches: the locked picture, the confetti and its stop timer.
        {"match at its end", [] { return std::make_unique<Game>(); },
         ModeSelection::matchRecord("3v1"), 1,
         [](Screen& s) {
             auto& g = static_cast<Game&>(s);
             Game::numGames = 11;
             g.score = 100000;
             g.gameOver("BALL LOST", "dobetter");
         },
         true, true},
        {"threshold test in play",
         [] { return std::make_unique<Game>(); },
         ThresholdTest::matchRecord("5v2"),
         2,
         {},
         true,
         false},
        {"threshold result",
         [] {
             HistoryRecord r;
             r.kind = HistoryKind::threshold;
             r.mode = "5v2";
             r.threshold = 3.1;
             SaveLoadGame::history.append(r);
             return std::make_unique<ThresholdResult>();
         },
         Record{{"mode", "5v2"}},
         0.3,
         {},
         true,
         false},
    };
    ASSERT_TRUE(start());
    // Settled on the start menu: the root's own slides are over.
    driver->wait(3000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Counts before = countsNow();
        auto screen = c.make();
        screen->init(c.record);
        driver->wait(c.seconds * 1000);
        if (c.then) {
            c.then(*screen);
            driver->wait(300);
        }
        // Mid-way: the screen has its own juggler busy, and timers when it has any.
        if (c.tweens) {
            ASSERT_GT(screen->scope().juggler().size(), 0u);
        }
        if (c.timers) {
            // A match's timers run on its own clock.
            const std::size_t timers =
                Main::_instance->timers().size() +
                (Game::_instance ? Game::_instance->pace.timers().size() : 0);
            ASSERT_GT(timers, before.timers);
        }
        screen->dispose();
        screen.reset();
        // The root's own slides of the sound buttons end, then nothing is left.
        driver->wait(1000);
        EXPECT_EQ(countsNow(), before);
        EXPECT_EQ(Game::_instance, nullptr);
    }
}

// A screen reports its outcome from inside its own callbacks; the root switches after the
// step's animations, where the first outcome of the current screen leads.
TEST_F(ScreenScopes, TheRootSwitchesAfterTheStepOnTheFirstOutcome) {
    ASSERT_TRUE(start());
    Main::_instance->gotoScreen(ScreenId::ModeSelection);
    Screen* modes = Main::_instance->currentScreen();
    StartScreen stranger;  // not current: what it says counts for nothing
    bool stillThere = false;
    modes->scope().delayCall(
        [&] {
            Main::_instance->screenFinished(stranger, Outcome::Missions, nullptr);
            Main::_instance->screenFinished(*modes, Outcome::Training, nullptr);
            Main::_instance->screenFinished(*modes, Outcome::Back, nullptr);
            stillThere = Main::_instance->currentScreen() == modes;
        },
        0.1);
    driver->wait(100);
    EXPECT_TRUE(stillThere) << "switched inside the leaving screen's own call";
    EXPECT_STREQ(Main::_instance->currentScreen()->name(), "TrainingScreen");
}

// Ten Blitz matches in a row on one match object, taps all along: the match's juggler, its
// timers and its listeners stay as small as what is running needs.
TEST_F(ScreenScopes, ALongMatchHoldsABoundedNumberOfTweensTimersAndListeners) {
    driver::Driver::Options options;
    options.openMode = "3v1Blitz";
    ASSERT_TRUE(start(options));
    for (int i = 0; i < 600 && (Game::_instance == nullptr || !Game::_instance->ball); ++i) {
        driver->steps(1);
    }
    ASSERT_NE(Game::_instance, nullptr);
    Game& g = *Game::_instance;
    std::size_t jugglerMax = 0, timersMax = 0, listenersMax = 0;
    int ends = 0;
    bool over = false;
    for (int step = 0; ends < 10 && step < 60 * 60 * 10; ++step) {
        if (over && g.state != MatchState::Over) ++ends;
        over = g.state == MatchState::Over;
        if (step % 20 == 0) {
            std::string error;
            if (!over) {
                driver->tapFigure(step % 40 == 0 ? 1 : 2, &error);
            } else if (g.hud.gameOverScreen &&
                       g.hud.gameOverScreen->hideFlag == GameOverScreen::Choice::None) {
                driver->press("PLAY AGAIN", &error);
            }
        }
        driver->steps(1);
        jugglerMax = std::max(jugglerMax, g.scope().juggler().size());
        timersMax = std::max(timersMax, g.scope().numTimers());
        listenersMax = std::max(listenersMax, g.scope().numListeners());
    }
    ASSERT_EQ(ends, 10);
    // Four clips, the ball's spin, the pointer and the few tweens and overlays of the moment.
    EXPECT_LE(jugglerMax, 16u);
    // The ball's reset; the confetti's stop once in a while.
    EXPECT_LE(timersMax, 2u);
    // The frame, the pitch's touches, the back button.
    EXPECT_LE(listenersMax, 3u);
}

}  // namespace
}  // namespace training::testing

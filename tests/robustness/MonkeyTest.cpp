// The monkey's rules each catch the fault they name, a monkey's run replays exactly from the
// script it prints, and what earlier runs of the monkey found stays mended.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <sstream>
#include <string>

#include "apps/driver/Monkey.h"
#include "apps/driver/MonkeyChecks.h"
#include "engine/display/Sprite.h"
#include "tests/training/AppFixture.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/controls/Button.h"
#include "training/game/Ball.h"
#include "training/game/Game.h"
#include "training/game/Player.h"

namespace training::testing {
namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

driver::Driver::Options options(std::uint64_t seed, std::string openMode = {}) {
    driver::Driver::Options o;
    o.seed = seed;
    o.openMode = std::move(openMode);
    return o;
}

// A dump with what depends on the process rather than on the game taken out.
std::string comparable(nlohmann::json dump) {
    dump["counts"].erase("heapBytes");
    dump.erase("trace");
    return dump.dump();
}

class MonkeyRules : public AppFixture {
  protected:
    // A Classic match under way, with the rules holding and the checks fresh.
    void startMatch() {
        driver.reset();  // one game at a time: the services are the game's own
        ASSERT_TRUE(start(options(1, "3v1")));
        for (int i = 0; i < 600 && (Game::_instance == nullptr || !Game::_instance->ball); ++i) {
            driver->steps(1);
        }
        ASSERT_NE(Game::_instance, nullptr);
        ASSERT_TRUE(Game::_instance->ball);
        driver->wait(1500);
        checks = driver::MonkeyChecks();
        ASSERT_EQ(joined(checks.check(*driver)), "");
    }

    driver::MonkeyChecks checks;
};

TEST_F(MonkeyRules, EachRuleCatchesItsFault) {
    using Undo = std::function<void()>;
    struct Case {
        const char* fault;
        std::function<Undo(Game&)> make;  // returns what mends it
        const char* said;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"a figure drawn at NaN",
         [&](Game& g) -> Undo {
             auto& p = *g.outPlayers[0];
             const float x = p.x();
             p.setX(nan);
             return [&p, x] { p.setX(x); };
         },
         "not a finite number"},
        {"a defender's target at infinity",
         [](Game& g) -> Undo {
             auto& p = *g.inPlayers[0];
             const auto target = p.targetPosition;
             p.targetPosition.y = std::numeric_limits<float>::infinity();
             return [&p, target] { p.targetPosition = target; };
         },
         "a figure's target is at"},
        {"a figure off the canvas",
         [](Game& g) -> Undo {
             auto& p = *g.outPlayers[1];
             const auto at = p.position;
             p.position.x = -300;
             return [&p, at] { p.position = at; };
         },
         "team figure is at (-300"},
        {"the ball in play below the canvas",
         [](Game& g) -> Undo {
             auto& b = *g.ball;
             const auto at = b.position;
             b.position.y = 5000;
             return [&b, at] { b.position = at; };
         },
         "the ball is at"},
        {"a negative score",
         [](Game& g) -> Undo {
             g.score = -5;
             return [&g] { g.score = 0; };
         },
         "the score is -5"},
        {"a Classic score that falls",
         [&](Game& g) -> Undo {
             g.score = 300;
             EXPECT_EQ(joined(checks.check(*driver)), "");
             g.score = 100;
             return [&g] { g.score = 0; };
         },
         "the Classic score fell from 300 to 100"},
        {"a button no screen owns",
         [](Game&) -> Undo {
             const auto texture = Main::_instance->muteBtn->normalTexture();
             auto stray = std::make_shared<Button>(texture, texture, "STRAY");
             RenderEngine::addItem(stray, RenderEngine::UI);
             stray->setX(320);
             stray->setY(480);
             return [stray] { RenderEngine::removeItem(stray); };
         },
         "button \"STRAY\""},
    };
    startMatch();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        checks = driver::MonkeyChecks();
        ASSERT_EQ(joined(checks.check(*driver)), "");
        const Undo mend = c.make(*Game::_instance);
        const std::string said = joined(checks.check(*driver));
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        mend();
        EXPECT_EQ(joined(driver::MonkeyChecks().check(*driver)), "") << "once mended";
    }
}

TEST_F(MonkeyRules, CountsAboveTheirBoundsAreNamed) {
    startMatch();
    driver::MonkeyBounds tight;
    tight.displayObjects = 10;
    tight.textures = 5;
    driver::MonkeyChecks strict(tight);
    const std::string said = joined(strict.check(*driver));
    EXPECT_NE(said.find("display objects, more than 10"), std::string::npos) << said;
    EXPECT_NE(said.find("textures, more than 5"), std::string::npos) << said;
    EXPECT_EQ(said.find("tweens"), std::string::npos) << said;
}

class MonkeyRuns : public AppFixture {
  protected:
    // The game on a device that has never run it.
    bool startFresh(const driver::Driver::Options& o) {
        driver.reset();
        for (const char* suffix : {"", ".bak", ".tmp"}) {
            std::filesystem::remove(storePath().string() + suffix);
        }
        return start(o);
    }
};

// The script the monkey prints brings a fresh game to the very state the monkey left.
TEST_F(MonkeyRuns, TheScriptReplaysTheRun) {
    for (const std::uint64_t seed : {4u, 11u}) {
        SCOPED_TRACE(seed);
        ASSERT_TRUE(startFresh(options(seed)));
        driver::Monkey monkey(*driver, seed);
        const auto failure = monkey.run(400);
        ASSERT_FALSE(failure) << joined(failure->broken);
        const std::string reached = comparable(driver->dump());

        ASSERT_TRUE(startFresh(options(seed)));
        std::istringstream script(joined(monkey.script()));
        std::ostringstream out, err;
        ASSERT_EQ(driver->runScript(script, out, err), 0) << err.str();
        EXPECT_EQ(comparable(driver->dump()), reached);
    }
}

// Found by the monkey: every restart left the last run's music and crowd loops playing on the
// shell's sound, two more playbacks each time, until the channels ran out.
TEST_F(MonkeyRuns, ARestartLeavesNoSoundOfTheRunBefore) {
    ASSERT_TRUE(start());
    driver->wait(2000);
    const auto playing = driver->counts().sounds;
    EXPECT_GT(playing, 0u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(driver->restart());
        driver->wait(2000);
        EXPECT_EQ(driver->counts().sounds, playing) << "after restart " << i + 1;
    }
}

// Found by the monkey: "PLAY AGAIN", then the pause button while the overlay slid out. The
// restart came under the leave delay: a match counted and announced that nobody played, its
// ball drawn where the last one ended, then the start menu.
TEST_F(MonkeyRules, TheBackButtonAfterPlayAgainLeavesWithoutARestart) {
    startMatch();
    std::string error;
    ASSERT_TRUE(driver->waitFor("PLAY AGAIN", &error)) << error;  // the decision clock ran out
    ASSERT_TRUE(driver->press("PLAY AGAIN", &error)) << error;
    const int games = Game::numGames;
    ASSERT_TRUE(driver->waitFor("back", &error)) << error;
    ASSERT_EQ(Game::_instance->state, MatchState::Over) << "the overlay is still sliding out";
    ASSERT_TRUE(driver->back(&error)) << error;
    driver->dump();  // what came before
    for (int i = 0; i < 120 && Game::_instance != nullptr; ++i) {
        driver->steps(1);
        ASSERT_EQ(joined(checks.check(*driver)), "") << "step " << i;
    }
    const auto after = driver->dump();
    EXPECT_EQ(after["screen"], "StartScreen");
    EXPECT_EQ(Game::numGames, games);
    for (const auto& e : after["analytics"]) EXPECT_NE(e["event"], "start") << e;
}

}  // namespace
}  // namespace training::testing

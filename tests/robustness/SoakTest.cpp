// Eight hours of back-to-back matches on the virtual clock, nothing drawn: every mode in turn,
// three matches each, the user tapping a random team-mate now and then, back to the
// start menu between the modes. What the game holds and the heap at the start menu after the
// last hour equal those after the first. The history starts full (500 matches), so it does not
// grow by design meanwhile.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "apps/driver/Counts.h"
#include "engine/platform/Clock.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/training/AppFixture.h"
#include "training/FXSounds.h"
#include "training/Main.h"
#include "training/analytics/Analytics.h"
#include "training/game/Game.h"
#include "training/progress/MatchHistory.h"

namespace training::testing {
namespace {

constexpr double kHourMs = 60 * 60 * 1000.0;
constexpr int kHours = 8;
// What the heap may differ by: allocator rounding and a string's spare capacity; some 20
// bytes a match over the seven hours compared, far below the 2 KB a match once kept.
constexpr std::int64_t kHeapMarginBytes = 32 * 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

nlohmann::json fullHistory() {
    nlohmann::json history = nlohmann::json::array();
    // As the matches below leave them, so that replacing these changes nothing in size.
    const char* const modes[] = {"3v1", "3v1Blitz", "5v2", "5v2Blitz"};
    for (std::size_t i = 0; i < MatchHistory::CAPACITY; ++i) {
        history.push_back({{"kind", "match"},
                           {"mode", modes[i % 4]},
                           {"date", "2024-05-01T10:00:00"},
                           {"speed", 1.0},
                           {"decisions", 4},
                           {"goodDecisions", 3},
                           {"averageMs", 1800},
                           {"fastestMs", 900},
                           {"score", 120},
                           {"passes", 6},
                           {"reason", i % 2 ? "YOUR TIME RAN OUT!" : "TIME OVER"},
                           {"newBest", false}});
    }
    return history;
}

class Soak : public AppFixture {
  protected:
    // Steps until the button can be pressed, tapping a team-mate now and then as a player
    // would; false when it never comes within a few minutes.
    bool playUntil(const std::string& button) {
        std::uniform_int_distribution<int> figure(0, 4), now(0, 2);
        for (int i = 0; i < 600; ++i) {
            if (driver->canPress(button)) return true;
            const Game* game = Game::_instance;
            // A tap a third of the time: the decision clock, shorter with each decision, wins
            // in the end.
            if (game != nullptr && game->state == MatchState::Play && !game->outPlayers.empty() &&
                now(random_) == 0) {
                std::string ignored;
                driver->tapFigure(figure(random_) % game->numOutPlayers, &ignored);
            }
            // A new best shows its picture first, until a tap.
            if (game != nullptr && game->state == MatchState::Over &&
                !driver->canPress("PLAY AGAIN")) {
                driver->tap(320, 480);
            }
            driver->wait(500);
        }
        return false;
    }

    void press(const std::string& button) {
        std::string error;
        ASSERT_TRUE(playUntil(button)) << button << " never came";
        ASSERT_TRUE(driver->press(button, &error)) << error;
    }

    // One round: a mode from the start menu, three matches of it, back to the start menu.
    void round(const std::string& mode) {
        press("PLAY");
        // The mode buttons slide over one another on their way in.
        driver->wait(1500);
        press(mode);
        for (int match = 0; match < 3; ++match) {
            ASSERT_TRUE(playUntil("MAIN MENU")) << driver->dump()["match"].dump();
            if (match < 2) press("PLAY AGAIN");
        }
        press("MAIN MENU");
        ASSERT_TRUE(playUntil("PLAY"));
        driver->wait(1000);  // everything has slid in
    }

    std::mt19937 random_{20240601};
};

TEST_F(Soak, EightHoursOfMatchesHoldWhatTheFirstHourHeld) {
    if (kSanitized) GTEST_SKIP() << "eight game hours take too long under the sanitizers";
    {
        std::ofstream store(storePath());
        store << nlohmann::json{{"history", fullHistory()}, {"runs", 3}}.dump();
    }
    ASSERT_TRUE(start());
    // A first run shows how to play first; its back button leads to the start menu.
    if (Main::_instance->currentScreen()->id() == ScreenId::HowToPlay) {
        std::string error;
        ASSERT_TRUE(driver->waitFor("back", &error)) << error;
        ASSERT_TRUE(driver->back(&error)) << error;
    }

    const char* const modes[] = {"3v1 CLASSIC", "3v1 BLITZ", "5v2 Beginner", "5v2 BLITZ"};
    std::vector<driver::Counts> hourly;
    std::vector<std::string> backend;   // what the recording sound backend holds
    std::vector<std::size_t> recorded;  // its calls
    int rounds = 0;
    const int gamesBefore = Game::numGames;
    while (hourly.size() < kHours) {
        round(modes[rounds++ % 4]);
        if (HasFatalFailure()) return;
        // The dump hands over the sounds and events collected meanwhile, as a script's does.
        driver->dump();
        const double played = driver->platform().clock().now();
        if (played >= static_cast<double>(hourly.size() + 1) * kHourMs) {
            hourly.push_back(driver->counts());
            const auto& sounds = driver->platform().sounds();
            recorded.push_back(sounds.calls().size());
            backend.push_back(std::to_string(sounds.calls().size()) + " calls, " +
                              std::to_string(sounds.playbacks().size()) + " playbacks recorded");
        }
    }
    const auto& first = hourly.front();
    const auto& last = hourly.back();
    RecordProperty("matches", Game::numGames - gamesBefore);
    std::ostringstream table;
    for (std::size_t h = 0; h < hourly.size(); ++h) {
        table << "hour " << h + 1 << ": " << hourly[h].toJson().dump() << "; " << backend[h]
              << "\n";
    }
    SCOPED_TRACE(table.str());
    std::cout << table.str() << (Game::numGames - gamesBefore) << " matches\n";

    EXPECT_EQ(last.displayObjects, first.displayObjects);
    EXPECT_EQ(last.tweens, first.tweens);
    EXPECT_EQ(last.jugglers, first.jugglers);
    EXPECT_EQ(last.timers, first.timers);
    EXPECT_EQ(last.listeners, first.listeners);
    EXPECT_EQ(last.textures, first.textures);
    // The music and the crowd loop 1000 times, which ends within hours: fewer, never more.
    EXPECT_LE(last.sounds, first.sounds);
    ASSERT_TRUE(first.heapBytes && last.heapBytes) << "glibc tells the heap";
    // The shell's recording sound backend keeps its latest 4096 calls, a record that fills in
    // the second hour; its room is taken when it is made, so the heap holds still all the same.
    EXPECT_GT(recorded.back(), recorded.front());
    const auto grown =
        static_cast<std::int64_t>(*last.heapBytes) - static_cast<std::int64_t>(*first.heapBytes);
    EXPECT_LE(std::abs(grown), kHeapMarginBytes) << "the heap grew by " << grown << " bytes";
}

// What a dump hands over is bounded: a script that never dumps once kept every sound and event
// of its run, some 2.6 KB a match, in the heap.
TEST_F(Soak, ARunWithoutDumpsKeepsOnlyTheLatestSoundsAndEvents) {
    ASSERT_TRUE(start());
    driver->dump();
    const auto more = driver::Driver::kKeptBetweenDumps + 100;
    for (std::size_t i = 0; i < more; ++i) {
        FXSounds::doPlay("btnSnd");
        Analytics::trackEvent("probe", {{"n", i}});
    }
    const auto d = driver->dump();
    ASSERT_EQ(d["sounds"].size(), driver::Driver::kKeptBetweenDumps);
    ASSERT_EQ(d["analytics"].size(), driver::Driver::kKeptBetweenDumps);
    EXPECT_EQ(d["analytics"].back()["props"]["n"], more - 1) << "the latest are kept";
    EXPECT_EQ(driver->dump()["sounds"].size(), 0u) << "a dump hands them over";
}

}  // namespace
}  // namespace training::testing

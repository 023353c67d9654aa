/*
 * Checks how saved progress is loaded, written back and turned into achievements, with a plain map
 * playing the device's disk. The fixture gives SaveLoadGame an opener whose store starts as a copy
 * of that map and copies itself back on flush, so a test reads the map to see what has really been
 * saved. The classes under test keep static state, so startRun and TearDown put it back between
 * runs. Tests that report game events first load the data, then initialise the achievements, then
 * send the event.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/platform/MemoryStore.h"
#include "training/Achievements.h"
#include "training/SaveLoadGame.h"
#include "training/analytics/Analytics.h"
#include "training/game/Game.h"

namespace training {
namespace {

// A device store shared by successive "runs" of the application.
class SavedStateTest : public ::testing::Test {
  protected:
    void SetUp() override { startRun(); }
    // The opener captures this fixture and a sink may capture a test's locals, so neither may stay
    // installed for the next test.
    void TearDown() override {
        Analytics::setSink(nullptr);
        SaveLoadGame::setStoreOpener(nullptr);
        SaveLoadGame::reset();
        Game::numGames = 0;
    }

    // Merges `initial` into the device instead of replacing it, so keys of an earlier run survive
    // unless overwritten. A test that needs an empty device between runs must clear it itself.
    void startRun(std::map<std::string, long long> initial = {}) {
        for (const auto& [k, v] : initial) device[k] = v;
        SaveLoadGame::reset();
        Game::numGames = 0;
        SaveLoadGame::setStoreOpener([this](const std::string& name) {
            opened = name;
            return std::make_unique<DeviceStore>(device);
        });
    }

    // Writes through to `device` on flush, as a real store would reach the disk.
    struct DeviceStore : engine::MemoryStore {
        // Begins with what the device holds and keeps a reference to it, so that flush reaches the
        // fixture's own map.
        explicit DeviceStore(std::map<std::string, long long>& d) : device(d) {
            for (const auto& [k, v] : d) set(k, v);
        }
        // Replaces the whole map, so a key that the store had lost would vanish from the device
        // too.
        bool flush() override {
            device = all();
            return true;
        }
        std::map<std::string, long long>& device;
    };

    std::map<std::string, long long> device;
    std::string opened;
};

TEST_F(SavedStateTest, EmptyStoreIsAFirstRun) {
    SaveLoadGame::loadData();
    EXPECT_EQ(opened, "marrowgate6");
    EXPECT_TRUE(SaveLoadGame::firstRun);
    EXPECT_EQ(SaveLoadGame::total_score, 0);
    // The maps are compared whole: a stray extra key fails as surely as a wrong value.
    const std::map<std::string, long long> expected{
        {"3v1", 0}, {"3v1Blitz", 0}, {"5v2", 0}, {"5v2Blitz", 0}, {"runs", 1}};
    EXPECT_EQ(device, expected);
}

TEST_F(SavedStateTest, PartialStoreGetsDefaultsAndTotal) {
    startRun({{"3v1", 250}, {"5v2Blitz", 400}});
    SaveLoadGame::loadData();
    // Scores are present but "runs" is not, and this still counts as a first run. The total is 250
    // + 400 = 650, with the two absent modes adding 0.
    EXPECT_TRUE(SaveLoadGame::firstRun);
    EXPECT_EQ(SaveLoadGame::total_score, 650);
    EXPECT_EQ(device.at("3v1Blitz"), 0);
    EXPECT_EQ(device.at("5v2"), 0);
    EXPECT_EQ(device.at("runs"), 1);
}

TEST_F(SavedStateTest, LaterRunIsNotFirstAndKeepsUnknownKeys) {
    startRun({{"runs", 1}, {"future", 7}});
    SaveLoadGame::loadData();
    EXPECT_FALSE(SaveLoadGame::firstRun);
    // Leaving out the third argument saves at once. As flush overwrites the whole device, "future"
    // survives only if loading carried it into the store.
    SaveLoadGame::writeParameter("3v1", 10);
    EXPECT_EQ(device.at("future"), 7);
}

TEST_F(SavedStateTest, NumGamesCopiedOnlyWhenNonZero) {
    const struct {
        long long stored;
        int expected;
    } cases[] = {{0, 0}, {12, 12}};
    for (const auto& c : cases) {
        startRun({{"runs", 1}, {"numGames", c.stored}});
        // startRun has just zeroed Game::numGames, so the 12 can only come from the store.
        SaveLoadGame::loadData();
        EXPECT_EQ(Game::numGames, c.expected) << c.stored;
    }
}

TEST_F(SavedStateTest, WriteWithoutSaveWaitsForTheNextSave) {
    SaveLoadGame::loadData();
    // With false the 300 stays in the open store and the device keeps its default 0, until the
    // write of another key flushes both.
    SaveLoadGame::writeParameter("5v2", 300, false);
    EXPECT_EQ(device.at("5v2"), 0);
    SaveLoadGame::writeParameter("numGames", 3);
    EXPECT_EQ(device.at("5v2"), 300);
}

struct EventCase {
    GameEvent event;
    // Index of the mission the event earns, or -1 for none.
    int earned;
};

TEST_F(SavedStateTest, GameEventRules) {
    using T = GameEventType;
    // An event that is no mission's own earns nothing either.
    const auto unknown = static_cast<T>(99);
    // The limits differ in kind: Time must exceed 120000, while PassCnt earns only at exactly 20,
    // so 21 gives nothing.
    const EventCase cases[] = {
        {{T::Time, 120000}, -1}, {{T::Time, 120001}, 2}, {{T::PassCnt, 19}, -1},
        {{T::PassCnt, 21}, -1},  {{T::PassCnt, 20}, 5},  {{T::FirstGame}, 0},
        {{T::BallLost}, 1},      {{T::NoMistakes}, 3},   {{T::AllGotBall}, 4},
        {{T::Pro}, 6},           {{unknown}, -1},
    };
    for (const auto& c : cases) {
        startRun({{"runs", 1}});
        SaveLoadGame::loadData();
        Achievements::init();
        EXPECT_EQ(Achievements::gameEvent(c.event), c.earned)
            << static_cast<int>(c.event.type) << " " << c.event.n;
        if (c.earned >= 0) {
            EXPECT_EQ(device.at("achievement" + std::to_string(c.earned)), 1);
            EXPECT_TRUE(Achievements::list[c.earned].done);
        }
        // startRun only merges, so without this the flags earned in earlier cases would be loaded
        // again.
        device.clear();
    }
}

TEST_F(SavedStateTest, MissionEarnedOnceWithOneAnalyticsEvent) {
    std::vector<std::string> names;
    Analytics::setSink([&](const std::string& event, const nlohmann::json& props) {
        if (event == "achievement") names.push_back(props.at("name"));
    });
    SaveLoadGame::loadData();
    Achievements::init();
    EXPECT_EQ(Achievements::gameEvent({GameEventType::PassCnt, 20}), 5);
    const auto before = device;
    // The repeat must neither write to the device nor send a second analytics event.
    EXPECT_EQ(Achievements::gameEvent({GameEventType::PassCnt, 20}), -1);
    EXPECT_EQ(device, before);
    // The analytics name has no exclamation mark, unlike the header shown to the player.
    EXPECT_EQ(names, std::vector<std::string>{"In The Zone"});
}

TEST_F(SavedStateTest, StoredFlagsRestoredAtStartUp) {
    startRun({{"runs", 1}, {"achievement3", 1}, {"achievement1", 0}});
    SaveLoadGame::loadData();
    Achievements::init();
    EXPECT_TRUE(Achievements::list[3].done);
    EXPECT_FALSE(Achievements::list[1].done);  // 0 is not a done flag
    EXPECT_EQ(Achievements::gameEvent({GameEventType::NoMistakes}), -1);
    EXPECT_EQ(Achievements::gameEvent({GameEventType::BallLost}), 1);
}

TEST(Missions, TextsAndOrder) {
    Achievements::init();
    // Fatal on a mismatch, since the lines below index up to 6.
    ASSERT_EQ(Achievements::list.size(), 7u);
    EXPECT_EQ(Achievements::list[0].header, "Trained");
    EXPECT_EQ(Achievements::list[5].header, "In The Zone!");
    EXPECT_EQ(Achievements::list[6].body, "Score 10000 points");
}

}  // namespace
}  // namespace training

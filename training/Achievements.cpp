/*
 * Turns match events into missions that are each earned once. init fills the list from a fixed
 * table plus the saved flags; gameEvent then asks candidate for a mission, marks it, saves it and
 * reports it. A mission's position in the table is its identity throughout: candidate's numbers,
 * the list and the saved keys all depend on it.
 */
#include "training/Achievements.h"

#include <array>

#include "training/SaveLoadGame.h"
#include "training/analytics/Analytics.h"

namespace training {

namespace {

struct MissionDef {
    const char* header;
    const char* body;
    const char* analyticsName;
};

// The body of mission 6 states the threshold the match really uses (10000 points).
constexpr std::array<MissionDef, 7> kMissions{{
    {"Trained", "Play the training tutorial", "firstGame"},
    {"Where's the ball?", "Kick the ball in the wrong direction", "ballLost"},
    {"Enduring", "Play on Classic mode for 2 minutes", "Enduring"},
    {"Accurate", "Win any Blitz game without a mistake", "Accurate"},
    {"Merry-go-round", "Pass to every player in 5v2 Classic", "Merry-go-round"},
    {"In The Zone!", "Make 20 passes without mistake", "In The Zone"},
    {"Professional Player", "Score 10000 points", "Professional Player"},
}};

std::string storeKey(int index) {
    return "achievement" + std::to_string(index);
}

// Which mission an event would earn, ignoring whether it is already done.
int candidate(const GameEvent& e, const std::vector<Mission>& list) {
    auto open = [&](int k) { return !list[k].done; };
    // The order of these tests decides between missions.
    using T = GameEventType;
    if (e.type == T::FirstGame && open(0)) return 0;
    if (e.type == T::BallLost && open(1)) return 1;
    // Strictly more than two minutes: n = 120000 earns nothing, 120001 does.
    if (e.type == T::Time && e.n > 120000 && open(2)) return 2;
    if (e.type == T::AllGotBall && open(4)) return 4;
    if (e.type == T::NoMistakes && open(3)) return 3;
    // Only the 20th pass itself counts; n = 21 earns nothing even if the mission is still open.
    if (e.type == T::PassCnt && open(5) && e.n == 20) return 5;
    if (e.type == T::Pro && open(6)) return 6;
    return -1;
}

}  // namespace

void Achievements::init() {
    list.clear();
    for (int k = 0; k < static_cast<int>(kMissions.size()); ++k) {
        list.push_back(
            {kMissions[k].header, kMissions[k].body, SaveLoadGame::value(storeKey(k)) != 0});
    }
}

int Achievements::gameEvent(const GameEvent& event) {
    // The list is empty after a service reset, so the first event may have to rebuild it before
    // candidate indexes it.
    if (list.size() != kMissions.size()) init();
    const int k = candidate(event, list);
    if (k < 0) return -1;
    list[k].done = true;
    SaveLoadGame::writeParameter(storeKey(k), 1);
    Analytics::trackEvent("achievement", {{"name", kMissions[k].analyticsName}});
    return k;
}

}  // namespace training

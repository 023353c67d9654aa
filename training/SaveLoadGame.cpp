#include "training/SaveLoadGame.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Store.h"
#include "engine/platform/StoreText.h"
#include "training/game/Game.h"
#include "training/progress/StoredHistory.h"
#include "training/settings/Settings.h"

namespace training {

namespace {

const char* const kModeKeys[] = {"3v1", "3v1Blitz", "5v2", "5v2Blitz"};

// Every key this version owns, with the values it can hold. A best score is an int of the
// match; a billion matches leaves the match counter far below int's limit for a lifetime of
// play; any run marker but a negative one says the game ran before; a mission flag is 0 or 1.
struct KeyRange {
    std::string key;
    long long min, max;
};

std::vector<KeyRange> ownKeys() {
    std::vector<KeyRange> keys;
    for (const char* mode : kModeKeys) keys.push_back({mode, 0, INT_MAX});
    keys.push_back({"numGames", 0, 1'000'000'000});
    keys.push_back({"runs", 0, INT_MAX});
    for (int k = 0; k < 7; ++k) keys.push_back({"achievement" + std::to_string(k), 0, 1});
    // The settings: a speed in per cent (Settings checks it is one offered), switches 0 or 1.
    keys.push_back({Settings::SPEED_KEY, Settings::speedPercent(Settings::SPEEDS.front()),
                    Settings::speedPercent(Settings::SPEEDS.back())});
    for (const char* key :
         {Settings::REDUCED_MOTION_KEY, Settings::LARGER_TEXT_KEY, Settings::LEFT_HANDED_KEY})
        keys.push_back({key, 0, 1});
    return keys;
}

// Keys of other versions stay in the store, but they never crowd out this version's own:
// together they keep below the store's limit less room for every key above, and for the
// history as it is now. Returns the keys that gave way.
std::vector<std::string> keepRoomForOwnKeys(engine::Store& store,
                                            const std::vector<KeyRange>& own) {
    constexpr std::size_t kOwnRoom = 4096;
    constexpr std::size_t kRoom = engine::StoreText::kMaxBytes - kOwnRoom;
    // A full history of the largest records and the largest damaged value kept beside it
    // leave room to spare.
    static_assert(MatchHistory::CAPACITY * (HistoryRecord::MAX_BYTES + 1) +
                      StoredHistory::MAX_DAMAGED_BYTES + 64 <
                  kRoom);
    const std::size_t budget = kRoom - std::min(kRoom, StoredHistory::documentBytes(store));
    std::vector<std::pair<std::size_t, std::string>> others;
    std::size_t total = 0;
    for (const auto& entry : store.all()) {
        const std::string& key = entry.first;
        const bool mine =
            std::any_of(own.begin(), own.end(), [&](const KeyRange& r) { return r.key == key; });
        if (mine) continue;
        others.emplace_back(engine::StoreText::entryBytes(key, entry.second), key);
        total += others.back().first;
    }
    if (total <= budget) return {};
    std::sort(others.rbegin(), others.rend());  // the largest give way first
    std::vector<std::string> dropped;
    for (const auto& [bytes, key] : others) {
        if (total <= budget) break;
        store.erase(key);
        total -= bytes;
        dropped.push_back(key);
    }
    store.keepAside(std::to_string(dropped.size()) +
                    " keys of other versions dropped to keep room");
    return dropped;
}

}  // namespace

void SaveLoadGame::setStoreOpener(StoreOpener opener) {
    opener_ = std::move(opener);
    store_.reset();
}

engine::Store* SaveLoadGame::store() {
    if (!store_ && opener_) store_ = opener_(storeName(), StoredHistory::keys());
    return store_.get();
}

void SaveLoadGame::loadData() {
    game_state.clear();
    if (auto* s = store()) {
        // A bad value falls back to its default alone; every other key keeps its value.
        const auto own = ownKeys();
        for (const auto& r : own) s->getWithin(r.key, r.min, r.max);
        history = StoredHistory::load(*s);
        StoredHistory::write(*s, history);
        keepRoomForOwnKeys(*s, own);
        game_state = s->all();
    }
    for (const char* key : kModeKeys) {
        if (value(key) == 0) game_state[key] = 0;
    }
    if (long long n = value("numGames"); n != 0) Game::numGames = static_cast<int>(n);
    if (value("runs") == 0) {
        firstRun = true;
        writeParameter("runs", 1);
    }
    updateTotalScore();
}

void SaveLoadGame::saveData() {
    auto* s = store();
    if (s == nullptr) return;
    for (const auto& [key, v] : game_state) s->set(key, v);
    StoredHistory::write(*s, history);
    // The history grows with every match: keys of other versions make room as it does.
    for (const auto& key : keepRoomForOwnKeys(*s, ownKeys())) game_state.erase(key);
    // A failed flush keeps everything in memory; the next save writes it all again.
    if (!s->flush()) engine::Log::trace("saved state not written; will retry on the next save");
}

void SaveLoadGame::waitForSaves() {
    if (store_) store_->waitForWrites();
}

void SaveLoadGame::writeParameter(const std::string& key, long long v, bool save) {
    game_state[key] = v;
    if (save) saveData();
}

void SaveLoadGame::addToHistory(HistoryRecord record, bool replacesNewest) {
    if (replacesNewest) {
        history.replaceNewest(std::move(record));
    } else {
        history.append(std::move(record));
    }
    saveData();
}

void SaveLoadGame::updateTotalScore() {
    total_score = 0;
    for (const char* key : kModeKeys) total_score += value(key);
    engine::Log::trace("update total score " + std::to_string(total_score));
}

long long SaveLoadGame::value(const std::string& key) {
    auto it = game_state.find(key);
    return it == game_state.end() ? 0 : it->second;
}

void SaveLoadGame::reset() {
    game_state.clear();
    total_score = 0;
    firstRun = false;
    history = {};
    store_.reset();
}

}  // namespace training

#include "training/SaveLoadGame.h"

#include "engine/platform/Log.h"
#include "engine/platform/Store.h"
#include "training/game/Game.h"

namespace training {

namespace {
const char* const kModeKeys[] = {"3v1", "3v1Blitz", "5v2", "5v2Blitz"};
}

void SaveLoadGame::setStoreOpener(StoreOpener opener) {
    opener_ = std::move(opener);
    store_.reset();
}

engine::Store* SaveLoadGame::store() {
    if (!store_ && opener_) store_ = opener_(storeName());
    return store_.get();
}

void SaveLoadGame::loadData() {
    game_state.clear();
    if (auto* s = store()) game_state = s->all();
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
    // A failed flush keeps everything in memory; the next save writes it all again.
    if (!s->flush()) engine::Log::trace("saved state not written; will retry on the next save");
}

void SaveLoadGame::writeParameter(const std::string& key, long long v, bool save) {
    game_state[key] = v;
    if (save) saveData();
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
    store_.reset();
}

}  // namespace training

/*
 * Holds the game speed and the switches in memory and passes each change on to the store.
 * Settings::load begins with the defaults and lets stored values replace them, without telling
 * listeners. A setter changes memory first and then calls changed, which writes the parameter and
 * runs the listeners, so a listener already reads the new value.
 */
#include "training/settings/Settings.h"

#include <cmath>
#include <optional>

#include "engine/platform/Log.h"
#include "training/SaveLoadGame.h"

namespace training {

namespace {

// A switch's stored value, when there is one: 0 or 1 (the store has checked the range).
std::optional<bool> storedSwitch(const char* key) {
    const auto it = SaveLoadGame::game_state.find(key);
    if (it == SaveLoadGame::game_state.end()) return std::nullopt;
    return it->second != 0;
}

}  // namespace

// Rounds instead of truncating, since a product such as 1.15 * 100 lands just below 115 and would
// be stored as 114.
long long Settings::speedPercent(double speed) {
    return std::llround(speed * 100);
}

// The tolerance lets a speed that was divided or computed match its entry despite a difference in
// the last bits.
bool Settings::isSpeed(double speed) {
    for (double s : SPEEDS) {
        if (std::fabs(s - speed) < 1e-9) return true;
    }
    return false;
}

void Settings::load(bool platformReducedMotion) {
    values_ = Values{};
    // Only a starting value: a stored switch replaces it below, a stored 0 too, while a missing
    // key leaves it alone.
    values_.reducedMotion = platformReducedMotion;
    const auto it = SaveLoadGame::game_state.find(SPEED_KEY);
    if (it != SaveLoadGame::game_state.end()) {
        const double speed = static_cast<double>(it->second) / 100;
        if (isSpeed(speed)) {
            values_.speed = speed;
        } else {
            engine::Log::warning("settings: " + std::string(SPEED_KEY) + " " +
                                 std::to_string(it->second) + " is no game speed; playing at 1x");
        }
    }
    if (const auto v = storedSwitch(REDUCED_MOTION_KEY)) values_.reducedMotion = *v;
    if (const auto v = storedSwitch(LARGER_TEXT_KEY)) values_.largerText = *v;
    if (const auto v = storedSwitch(LEFT_HANDED_KEY)) values_.leftHanded = *v;
}

void Settings::setSpeed(double speed) {
    if (!isSpeed(speed)) {
        ENGINE_MISUSE("settings: " + std::to_string(speed) + " is no game speed");
        return;
    }
    values_.speed = speed;
    changed(SPEED_KEY, speedPercent(speed));
}

void Settings::setReducedMotion(bool on) {
    values_.reducedMotion = on;
    changed(REDUCED_MOTION_KEY, on ? 1 : 0);
}

void Settings::setLargerText(bool on) {
    values_.largerText = on;
    changed(LARGER_TEXT_KEY, on ? 1 : 0);
}

void Settings::setLeftHanded(bool on) {
    values_.leftHanded = on;
    changed(LEFT_HANDED_KEY, on ? 1 : 0);
}

void Settings::changed(const char* key, long long stored) {
    SaveLoadGame::writeParameter(key, stored);
    // A listener may add or remove listeners.
    const auto listeners = listeners_;
    // Runs over the copy, so a listener removed during the round is still called and one added
    // hears only the next change.
    for (const auto& [handle, listener] : listeners) {
        if (listener) listener();
    }
}

int Settings::listen(Listener listener) {
    listeners_.emplace_back(nextHandle_, std::move(listener));
    return nextHandle_++;
}

void Settings::unlisten(int handle) {
    std::erase_if(listeners_, [handle](const auto& l) { return l.first == handle; });
}

nlohmann::json Settings::toJson() {
    return {{"speed", values_.speed},
            {"reducedMotion", values_.reducedMotion},
            {"largerText", values_.largerText},
            {"leftHanded", values_.leftHanded}};
}

// Neither writes to the store nor calls listeners. nextHandle_ runs on, so a handle given out
// earlier does not match a listener added later.
void Settings::reset() {
    values_ = Values{};
    listeners_.clear();
}

}  // namespace training

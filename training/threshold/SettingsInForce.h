#pragma once

// The settings a threshold test was played with, as its history record keeps them: the game
// speed, and the other settings as an object of booleans and numbers. `now` is the one place
// the test reads them.

#include <nlohmann/json.hpp>

namespace training {

struct SettingsInForce {
    double speed = 1.0;
    nlohmann::json settings = nlohmann::json::object();

    // The settings of the game as it runs now.
    static SettingsInForce now();
};

}  // namespace training

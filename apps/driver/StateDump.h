#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class DisplayObject;
class Platform;
}  // namespace engine

namespace training {
class ButtonBase;
}

namespace driver {

// What a player would see of the running game, as one JSON object: the game clock, the
// current screen, the loading indicator, the saved store, the sounds, analytics events and
// trace lines since the last dump, the visible buttons, the visible texts and the match.
// The headless driver prints it; the browser page hands it to its tests.
//
// While it exists it is the one receiver of the trace log, the analytics hook and the
// sound player's observer (one dump at a time).
class StateDump {
  public:
    struct Button {
        training::ButtonBase* button;
        std::string label;
        std::string texture;
        float x, y;  // centre, canvas units
        bool touchable;
    };
    // The store as the device holds it (not as the game has it in memory).
    using StoreReader = std::function<nlohmann::json()>;

    // keep: the most sounds, events and trace lines held between two dumps, the oldest
    // dropped first (0: no limit, for scripted runs that dump often).
    StateDump(engine::Platform& platform, StoreReader store, std::size_t keep = 0);
    ~StateDump();  // touches only the hooks, so the platform may be gone already
    StateDump(const StateDump&) = delete;
    StateDump& operator=(const StateDump&) = delete;

    // The collected sounds, events and lines are handed over and start again empty.
    nlohmann::json dump();
    // textureNames false: the buttons' textures are left unnamed (naming them is the slow part).
    std::vector<Button> visibleButtons(bool textureNames = true) const;

  private:
    void collect(nlohmann::json& list, nlohmann::json entry);
    // Every texture's name, by the texture (frames of atlases included).
    static std::unordered_map<const void*, std::string> textureNames();
    void collectTexts(const engine::DisplayObject& root, nlohmann::json& out) const;

    engine::Platform& platform_;
    StoreReader store_;
    std::size_t keep_;
    nlohmann::json sounds_ = nlohmann::json::array();
    nlohmann::json analytics_ = nlohmann::json::array();
    nlohmann::json trace_ = nlohmann::json::array();
};

}  // namespace driver

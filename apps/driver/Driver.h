#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/events/TouchEvent.h"

namespace engine {
class HeadlessPlatform;
}

namespace training {
class ButtonBase;
}

namespace driver {

// The real application on the headless shell, played by calls or by a script of taps and
// waits; it reports what a player would see as JSON dumps.
class Driver {
public:
    struct Options {
        std::string assets;          // folder holding sd/
        std::string store;           // saved-state file; empty: a temporary one
        std::uint64_t seed = 1;
        int width = 640, height = 960;
        bool trace = false;
        std::string openMode;        // start straight in a match of this mode
    };

    explicit Driver(Options options);
    ~Driver();

    // Runs steps until the first screen is current (false when it never comes).
    bool startUp();

    void wait(double ms);
    void steps(int n);
    // Canvas coordinates; each phase is followed by one step.
    void phase(engine::TouchPhase phase, float x, float y);
    void tap(float x, float y);
    // The visible, touchable button whose label or title is text; false when there is none.
    bool press(const std::string& text, std::string* error);
    bool back(std::string* error);
    bool tapFigure(int id, std::string* error);
    void background();
    void foreground();
    void resize(int width, int height);
    bool restart();
    nlohmann::json dump();
    bool screenshot(const std::string& path, std::string* error);

    // Runs a script; returns the exit status (0, or 2 after printing "error: line N: ...").
    int runScript(std::istream& script, std::ostream& out, std::ostream& err);

    engine::HeadlessPlatform& platform() { return *platform_; }

private:
    struct ButtonInfo {
        training::ButtonBase* button;
        std::string label;
        std::string texture;
        float x, y;
        bool touchable;
    };
    std::vector<ButtonInfo> visibleButtons() const;
    bool tapButton(const ButtonInfo* button, const std::string& what, std::string* error);
    void collectTexts(const engine::DisplayObject& object, nlohmann::json& out) const;
    std::string textureName(const void* texture) const;
    nlohmann::json storeOnDisk() const;
    void installSinks();
    void removeSinks();

    Options options_;
    std::unique_ptr<engine::HeadlessPlatform> platform_;
    nlohmann::json sounds_ = nlohmann::json::array();
    nlohmann::json analytics_ = nlohmann::json::array();
    nlohmann::json trace_ = nlohmann::json::array();
    std::size_t soundsSeen_ = 0;
};

}  // namespace driver

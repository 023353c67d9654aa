#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "apps/driver/StateDump.h"
#include "engine/events/TouchEvent.h"

namespace engine {
class HeadlessPlatform;
}

namespace driver {

// The real application on the headless shell, played by calls or by a script of taps and
// waits; it reports what a player would see as JSON dumps.
class Driver {
  public:
    struct Options {
        std::string assets;  // folder holding sd/
        std::string store;   // saved-state file; empty: a temporary one
        std::uint64_t seed = 1;
        int width = 0, height = 0;  // device pixels; 0: the canvas at one pixel per unit
        bool trace = false;
        std::string openMode;  // start straight in a match of this mode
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
    bool tapButton(const StateDump::Button* button, const std::string& what, std::string* error);
    nlohmann::json storeOnDisk() const;

    Options options_;
    std::unique_ptr<engine::HeadlessPlatform> platform_;
    std::unique_ptr<StateDump> state_;
};

}  // namespace driver

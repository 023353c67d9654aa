#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/events/TouchEvent.h"

namespace driver {

// What a script plays: the driver on the real game, or a stand-in that only records (the
// fuzzer's). Positions are canvas units.
class ScriptTarget {
  public:
    virtual ~ScriptTarget() = default;

    virtual void wait(double ms) = 0;
    virtual void steps(int n) = 0;
    // Each phase is followed by one step.
    virtual void phase(engine::TouchPhase phase, float x, float y) = 0;
    virtual void tap(float x, float y) = 0;
    // False, with the reason in error, when there is nothing to act on.
    virtual bool press(const std::string& text, std::string* error) = 0;
    virtual bool back(std::string* error) = 0;
    // Taps the start menu's settings button (the gear); a target with no game has none.
    virtual bool settings(std::string* error) {
        if (error) *error = "no visible, touchable settings button";
        return false;
    }
    // Waits (bounded) until the button named so, or the back button for "back", could be
    // pressed; false, with the reason, when it never could.
    virtual bool waitFor(const std::string& name, std::string* error) = 0;
    virtual bool tapFigure(int id, std::string* error) = 0;
    // A key pressed, by its name (engine/events/KeyboardEvent.h), followed by one step.
    virtual bool key(const std::string& name, std::string* error) = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual void resize(int width, int height) = 0;
    virtual bool restart() = 0;
    virtual nlohmann::json dump() = 0;
    virtual bool screenshot(const std::string& path, std::string* error) = 0;
    // Why the game stopped (a file it needs is missing or broken); empty while it runs.
    virtual std::string failure() const = 0;
};

}  // namespace driver

#pragma once

#include <cstdint>
#include <ctime>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "apps/driver/Counts.h"
#include "apps/driver/ScriptTarget.h"
#include "apps/driver/StateDump.h"
#include "engine/events/TouchEvent.h"
#include "training/controls/ButtonReach.h"

namespace engine {
class FileGate;
class HeadlessPlatform;
}  // namespace engine

namespace driver {

// The real application on the headless shell, played by calls or by a script of taps and
// waits; it reports what a player would see as JSON dumps.
class Driver : public ScriptTarget {
  public:
    struct Options {
        std::string assets;  // folder holding sd/
        std::string store;   // saved-state file; empty: a temporary one
        std::uint64_t seed = 1;
        int width = 0, height = 0;  // device pixels; 0: the canvas at one pixel per unit
        bool trace = false;
        std::string openMode;  // start straight in a match of this mode
        // The wall clock at the start, local time; none: the headless shell's default.
        std::optional<std::tm> now;
        // What files wait on (tests of late arrivals); none: every file is there at once.
        std::shared_ptr<engine::FileGate> fileGate;
    };

    explicit Driver(Options options);
    ~Driver() override;

    // Runs steps until the first screen is current. False when it never comes, or at once
    // when the game cannot go on (failure() says why).
    bool startUp();

    void wait(double ms) override;
    void steps(int n) override;
    // Canvas coordinates; each phase is followed by one step.
    void phase(engine::TouchPhase phase, float x, float y) override;
    void tap(float x, float y) override;
    // A tap at the centre of the button whose label or title is text, or of the back button;
    // false, saying where it is, when it is not on the canvas or not touchable.
    bool press(const std::string& text, std::string* error) override;
    bool back(std::string* error) override;
    // The gear of the start menu, under the same rule as back.
    bool settings(std::string* error) override;
    // Steps until that button (text, or "back") could be pressed, for at most kWaitForMs.
    bool waitFor(const std::string& name, std::string* error) override;
    static constexpr int kWaitForMs = 30000;
    // The most sounds, analytics events and trace lines a dump hands over, each: the latest
    // ones, so a long run without dumps does not grow.
    static constexpr std::size_t kKeptBetweenDumps = 4096;
    // Where that button (text, or "back") is and whether a tap could press it now; none when
    // no visible button is so named. For callers that tap in their own time (benchmarks).
    std::optional<training::ButtonReach> reach(const std::string& name) const;
    static constexpr int kWaitForSteps = kWaitForMs * 60 / 1000;
    bool tapFigure(int id, std::string* error) override;
    bool key(const std::string& name, std::string* error) override;
    void background() override;
    void foreground() override;
    void resize(int width, int height) override;
    bool restart() override;
    nlohmann::json dump() override;
    bool screenshot(const std::string& path, std::string* error) override;
    std::string failure() const override;

    // Runs a script (see ScriptCommands.h); returns the exit status: 0; 2 after printing
    // "error: line N: ..."; 1 after "error: the game stopped at line N: ...".
    int runScript(std::istream& script, std::ostream& out, std::ostream& err);

    engine::HeadlessPlatform& platform() { return *platform_; }
    // What a dump lists as `buttons` and `counts`, without the rest of it.
    std::vector<StateDump::Button> visibleButtons(bool textureNames = true) const {
        return state_->visibleButtons(textureNames);
    }
    Counts counts() const;
    // Whether the button named so (its text, or "back") could be pressed now.
    bool canPress(const std::string& name) const;

  private:
    // A button a script names: by its label, or the back button.
    struct ButtonName {
        bool back = false;
        std::string text;
        // An unlabelled button known by its picture (the settings gear); then not by text.
        std::string texture = {};
        // What `wait-for` and `reach` mean by a name: "back", "settings" (the gear) or a label.
        static ButtonName of(const std::string& name);
        std::string missing() const;  // the error when no visible button is so named
        std::string called() const;   // how errors name it
    };
    std::optional<training::ButtonReach> findButton(const ButtonName& name) const;
    bool pressButton(const ButtonName& name, std::string* error);
    nlohmann::json storeOnDisk() const;

    Options options_;
    std::unique_ptr<engine::HeadlessPlatform> platform_;
    std::unique_ptr<StateDump> state_;
};

}  // namespace driver

#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "training/ScreenScope.h"

namespace training {

class ButtonBase;

// A screen's optional parameter record (a set of named values), null for none.
using Record = nlohmann::json;

// The screens, built from one table in the root.
enum class ScreenId {
    HowToPlay,
    StartScreen,
    ModeSelection,
    TrainingScreen,
    Missions,
    Game,
    ProgressScreen,
    ThresholdResult,
    Settings,
};

// How a screen ended; the root decides where that leads.
enum class Outcome {
    Back,      // the back button, MAIN MENU, a match left
    Play,      // PLAY on the start menu, "Play the Game" at the end of a lesson
    Missions,  // the start menu's entries
    HowToPlay,
    Training,
    MatchChosen,    // a mode or a lesson, with its match record
    Progress,       // the start menu's PROGRESS; a threshold test left or seen, with its mode
    ThresholdTest,  // THRESHOLD TEST, TEST AGAIN: a test's match, with its match record
    ThresholdDone,  // a test finished, with its mode: its result
    Settings,       // the start menu's settings button
};

// Every screen: built by the root from its table, given its record by init, torn down by
// dispose. A screen is not a display item: it puts its items on the layers of RenderEngine
// through its scope, which also holds its tweens, timers and listeners. It knows only the
// root, and tells it when it is done.
class Screen {
  public:
    explicit Screen(ScreenId id) : id_(id) {}
    virtual ~Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    virtual void init(const Record& record) = 0;
    // Ends the scope: the screen's items leave the layers and nothing it started calls back.
    virtual void dispose() { scope_.end(); }

    // The device surface changed size and the root is fitted to it again. Menu screens keep
    // their layout; the match moves with its drill.
    virtual void surfaceResized() {}
    // What the keyboard presses for the screen: its back button (the pause button in a
    // match), and its one obvious first button ("PLAY", "PLAY AGAIN"); none where there is
    // no such button. Pressed only while a tap could press them.
    virtual std::shared_ptr<ButtonBase> backButton() const { return nullptr; }
    virtual std::shared_ptr<ButtonBase> firstButton() const { return nullptr; }

    ScreenId id() const { return id_; }
    // The screen's name in the root's table, for the headless driver's dumps.
    const char* name() const;
    ScreenScope& scope() { return scope_; }

  protected:
    // The screen is done; the root moves on once the step's animations have run. Only the
    // first outcome of a screen counts.
    void finish(Outcome outcome, Record record = nullptr);

  private:
    ScreenId id_;
    ScreenScope scope_;
};

}  // namespace training

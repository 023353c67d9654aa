#pragma once

#include <memory>
#include <string>

#include "training/MenuScreen.h"
#include "training/controls/TrainingButton.h"

namespace training {

// Chooses one of the two guided lessons, ball receiving or passing, or goes back to the
// start menu.
class TrainingScreen : public MenuScreen {
  public:
    static constexpr float RECEIVING_Y = 420;
    static constexpr float PASSING_Y = RECEIVING_Y + 245;

    enum class Action { Receiving, Passing, Back };

    // The choice being acted on. Set by every press before it is read.
    static inline Action action = Action::Receiving;
    // Class-wide state back to program start (a new Main).
    static void reset() { action = Action::Receiving; }

    // The match record of a lesson; null for Back.
    static Record lessonRecord(Action lesson);

    TrainingScreen() : MenuScreen(ScreenId::TrainingScreen) {}
    void init(const Record& record) override;

    void hideMe();
    void hidden();
    void resize();

  private:
    void pressed(Action choice);
    std::shared_ptr<TrainingButton> makeLessonButton(const std::string& title,
                                                     const std::string& subtitle, Action choice,
                                                     float x);

    engine::ImagePtr header;
    std::shared_ptr<TrainingButton> receivingBtn, passingBtn;
    ButtonPtr backBtn;
};

}  // namespace training

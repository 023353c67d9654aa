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

    // The choice being acted on: "receiving", "passing" or "back". Set by every press
    // before it is read.
    static inline std::string action = "receiving";
    // Class-wide state back to program start (a new Main).
    static void reset() { action = "receiving"; }

    // The match record of a lesson ("receiving" or "passing"), or null for any other text.
    static Record lessonRecord(const std::string& lesson);

    void init(const Record& record) override;
    const char* name() const override { return "TrainingScreen"; }

    void hideMe();
    void hidden();
    void resize();

    const std::shared_ptr<TrainingButton>& receivingButton() const { return receivingBtn; }
    const std::shared_ptr<TrainingButton>& passingButton() const { return passingBtn; }

  private:
    void pressed(const std::string& choice);
    std::shared_ptr<TrainingButton> makeLessonButton(const std::string& title,
                                                     const std::string& subtitle,
                                                     const std::string& choice, float x);

    engine::ImagePtr header;
    std::shared_ptr<TrainingButton> receivingBtn, passingBtn;
    ButtonPtr backBtn;
};

}  // namespace training

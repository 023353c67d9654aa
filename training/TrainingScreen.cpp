/*
 * Offers the two lessons and a back button, and turns the choice into the screen's result. A press
 * stores the choice in action, then hideMe silences the three buttons and slides everything out.
 * When the header's tween ends, hidden calls finish, either with Back or with MatchChosen and the
 * record from lessonRecord. Since action is static and outlives the screen, it has to be written
 * before each hideMe.
 */
#include "training/TrainingScreen.h"

#include "training/Assets.h"
#include "training/Config.h"
#include "training/FXSounds.h"
#include "training/Main.h"
#include "training/Utils.h"

namespace training {

using engine::Tween;

namespace {
constexpr float L = Config::LEFT_BUTTON_START, R = Config::RIGHT_BUTTON_START;
}  // namespace

// The two lessons' records differ in tutorialStart alone: -1 for Receiving, 4 for Passing.
Record TrainingScreen::lessonRecord(Action lesson) {
    if (lesson == Action::Back) return nullptr;
    // Both lessons run on a Classic three-against-one match.
    return Record{{"outPlayers", 3},
                  {"inPlayers", 1},
                  {"mode", "3v1"},
                  {"tutorial", 1},
                  {"tutorialStart", lesson == Action::Receiving ? -1 : 4}};
}

std::shared_ptr<TrainingButton> TrainingScreen::makeLessonButton(const std::string& title,
                                                                 const std::string& subtitle,
                                                                 Action choice, float x) {
    auto b = std::make_shared<TrainingButton>(Assets::getTextureByName("buttonNormal"),
                                              Assets::getTextureByName("buttonOver"),
                                              Assets::getTextureByName("menumid"), title, subtitle);
    // choice is captured by value, so each button keeps its own after this call returns. The y is
    // left to resize.
    scope().listen(b, ButtonEvent::TouchDown, [this, choice] { pressed(choice); });
    b->setX(x);
    addItem(b);
    return b;
}

void TrainingScreen::init(const Record&) {
    header = addHeader("trainingheader");

    receivingBtn = makeLessonButton("BALL RECEIVING", "Moving to Passlines", Action::Receiving, L);
    passingBtn = makeLessonButton("PASSING", "Creating Space", Action::Passing, R);
    // Back does not go through pressed: it sets action itself and then takes the same way out as
    // the lessons.
    backBtn = makeBackButton([this] {
        action = Action::Back;
        hideMe();
    });

    tween(receivingBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::X, Main::_instance->centreX());
    tween(passingBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::X, Main::_instance->centreX());
    tween(backBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, 40);
    tween(header, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, 80);
    Main::_instance->showSoundUI(1);
    // Comes after both lesson buttons exist, because resize dereferences them.
    resize();
}

void TrainingScreen::resize() {
    receivingBtn->setY(RECEIVING_Y);
    // PASSING_Y works out as 420 + 245 = 665.
    passingBtn->setY(PASSING_Y);
}

void TrainingScreen::pressed(Action choice) {
    FXSounds::doPlay("btnSnd");
    action = choice;
    hideMe();
}

void TrainingScreen::hideMe() {
    Main::_instance->hideSoundUI();
    // Deaf from now on: only the first choice counts.
    receivingBtn->deafen(ButtonEvent::TouchDown);
    passingBtn->deafen(ButtonEvent::TouchDown);
    backBtn->deafen(ButtonEvent::TouchDown);
    // Each leaves on the side opposite to the one it came from.
    tween(receivingBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::X, R);
    tween(passingBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::X, L);
    tween(backBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, -100);
    // The four tweens share one duration, so a single completion, the header's, is enough to end
    // the screen, and finish is not called once per item.
    tween(header, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, -250).onComplete([this] {
        hidden();
    });
}

void TrainingScreen::hidden() {
    if (action == Action::Back) {
        finish(Outcome::Back);
    } else {
        finish(Outcome::MatchChosen, lessonRecord(action));
    }
}

}  // namespace training

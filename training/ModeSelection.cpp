/*
 * Shows one button per entry of a fixed table and turns the pressed one into the record a match
 * starts from. A press stores the mode in action and calls hideMe, which slides everything out;
 * when one particular slide ends, hidden reads action and reports that mode's record or Back. So
 * action has to be settled before hideMe is called.
 */
#include "training/ModeSelection.h"

#include "training/Assets.h"
#include "training/Config.h"
#include "training/FXSounds.h"
#include "training/Main.h"
#include "training/SaveLoadGame.h"
#include "training/Utils.h"

namespace training {

using engine::Tween;

namespace {
constexpr float L = Config::LEFT_BUTTON_START, R = Config::RIGHT_BUTTON_START;
// The slide whose end switches screens: the one that arrives last.
constexpr std::size_t kLastToLeave = 2;
}  // namespace

// Top to bottom, 114 apart. Each leaves on the side opposite to the one it came from.
const std::array<ModeSelection::Entry, 4> ModeSelection::entries = {{
    {"3v1 CLASSIC", "3v1", 320, L, R, Config::SLIDE_IN_TIME},
    {"3v1 BLITZ", "3v1Blitz", 434, R, L, Config::SLIDE_IN_TIME},
    {"5v2 BLITZ", "5v2Blitz", 548, R, L, 1.0},
    {"5v2 Beginner", "5v2", 662, L, R, Config::SLIDE_IN_TIME},
}};

// The table doubles as the list of valid modes: only text equal to an entry's mode yields a
// record.
Record ModeSelection::matchRecord(const std::string& mode) {
    for (const auto& e : entries) {
        if (mode != e.mode) continue;
        // Searching backwards from position 0 is a prefix test: "3v1Blitz" gives outPlayers 3 and
        // inPlayers 1, "5v2" gives 5 and 2.
        const bool three = mode.rfind("3v1", 0) == 0;
        return Record{{"outPlayers", three ? 3 : 5}, {"inPlayers", three ? 1 : 2}, {"mode", mode}};
    }
    return nullptr;
}

void ModeSelection::init(const Record&) {
    header = addHeader("modeselect");

    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        auto b = std::make_shared<ModeButton>(Assets::getTextureByName("buttonNormal"),
                                              Assets::getTextureByName("buttonOver"), e.label,
                                              SaveLoadGame::value(e.mode));
        const std::string mode = e.mode;
        scope().listen(b, ButtonEvent::TouchDown, [this, mode] { pressed(mode); });
        // Only x is parked here; y comes from resize at the end of init.
        b->setX(e.parkedX);
        addItem(b);
        buttons_[i] = b;
    }
    backBtn = makeBackButton([this] {
        // An empty action is what makes hidden report Back.
        action.reset();
        hideMe();
    });

    tween(header, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, 40);
    tween(backBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, 40);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        tween(buttons_[i], entries[i].slideIn)->animate(Tween::Prop::X, Main::_instance->centreX());
    }
    Main::_instance->showSoundUI(1);
    resize();
}

void ModeSelection::resize() {
    // Leaves x alone, so a call during a slide does not disturb it.
    for (std::size_t i = 0; i < entries.size(); ++i) buttons_[i]->setY(entries[i].y);
}

void ModeSelection::pressed(std::optional<std::string> choice) {
    FXSounds::doPlay("btnSnd");
    action = choice;
    hideMe();
}

void ModeSelection::hideMe() {
    // A second pass would put new tweens on the leaving items and report the outcome again.
    if (leaving_) return;
    leaving_ = true;
    Main::_instance->hideSoundUI();
    // Deaf from now on: only the first choice counts.
    for (auto& b : buttons_) b->deafen(ButtonEvent::TouchDown);
    backBtn->deafen(ButtonEvent::TouchDown);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The entry's slideIn applies to the entrance only; on the way out the buttons share one
        // duration.
        auto t = tween(buttons_[i], Config::SLIDE_IN_TIME);
        t->animate(Tween::Prop::X, entries[i].leavingX);
        // One button carries the callback, so hidden runs once per exit.
        if (i == kLastToLeave) t->onComplete([this] { hidden(); });
    }
    tween(backBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, -100);
    tween(header, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, -250);
}

void ModeSelection::hidden() {
    if (action) {
        // The buttons store modes taken from entries, so matchRecord finds a record for them.
        finish(Outcome::MatchChosen, matchRecord(*action));
    } else {
        finish(Outcome::Back);
    }
}

}  // namespace training

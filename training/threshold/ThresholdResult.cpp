/*
 * Shows the result of the latest threshold test and offers another test or the progress screen.
 * init takes the mode from the record and reads the outcome from the saved history, then adds the
 * lines through line and the buttons through choice. Both buttons and the back button end in
 * leave, which runs the closing tweens once and hands the next screen its record. boxes_ and
 * texts_ keep what line made, for leave to fade and dumpState to list.
 */
#include "training/threshold/ThresholdResult.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "training/Assets.h"
#include "training/Config.h"
#include "training/FXSounds.h"
#include "training/Main.h"
#include "training/SaveLoadGame.h"
#include "training/controls/TextOutline.h"
#include "training/threshold/ThresholdTest.h"

namespace training {

using engine::Tween;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF, kSoft = 0xE6F5DC, kGold = 0xF5C519;
constexpr float kTextWidth = 600;

}  // namespace

void ThresholdResult::init(const Record& record) {
    // value() throws on JSON that is not an object, so such a record is read as an empty mode
    // name.
    mode_ = ThresholdTest::testModeOf(record.is_object() ? record.value("mode", std::string())
                                                         : std::string());
    outcome_ = ThresholdOutcome::latest(SaveLoadGame::history, mode_);

    header = addHeader("thresholdheader");
    tween(header, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, HEADER_Y);
    backBtn = makeBackButton([this] { leave(Outcome::Progress); });
    tween(backBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, 40);
    Main::_instance->showSoundUI(1);

    // A tall screen shows the result and the buttons lower, about its middle; the title
    // keeps to the top as every screen's does.
    const auto down = static_cast<float>(std::max(0.0, Main::_instance->additionalY() / 2));
    if (outcome_) {
        line(outcome_->numberText(), Main::DISPLAY_FONT, 34, kGold, NUMBER_Y + down, 1.0);
        line(outcome_->previousText(), "Verdana Bold", 24, kWhite, PREVIOUS_Y + down, 1.2);
        line(outcome_->baselineText(), "Verdana Bold", 20, kSoft, BASELINE_Y + down, 1.2);
        line(outcome_->countsText(), "Verdana Bold", 18, kSoft, COUNTS_Y + down, 1.2);
    } else {
        // Reached with a mode that has no test: nothing to say but that.
        engine::Log::warning("threshold result: no test of " + mode_ + " in the history");
        line("No test result", Main::DISPLAY_FONT, 34, kWhite, NUMBER_Y + down, 1.0);
    }
    // The two buttons start on opposite sides and meet at the centre; they are kept because leave
    // has to move them out again.
    againBtn =
        choice("TEST AGAIN", Config::LEFT_BUTTON_START, AGAIN_Y + down, Outcome::ThresholdTest);
    progressBtn =
        choice("PROGRESS", Config::RIGHT_BUTTON_START, PROGRESS_Y + down, Outcome::Progress);
}

engine::TextFieldPtr ThresholdResult::line(const std::string& text, const char* font, float size,
                                           std::uint32_t color, float y, double fade) {
    // baselineText can be empty; such a line gets no field, so it is missing from texts_ and from
    // the dump too.
    if (text.empty()) return nullptr;
    auto field = std::make_shared<engine::TextField>(kTextWidth, 50, text, font, size, color);
    field->setHAlign(engine::HAlign::Center);
    field->setVAlign(engine::VAlign::Center);
    field->setTouchable(false);
    field->setPosition(Main::_instance->centreX() - kTextWidth / 2, y);
    // Over the pitch's stripes the letters need the game's dark edge; the line fades as one.
    auto box = std::make_shared<engine::Sprite>();
    box->setTouchable(false);
    TextOutline::apply(*field);
    // The field sits in a sprite of its own so that the fade acts on the sprite's alpha and takes
    // the letters and their edge together.
    box->addChild(field);
    box->setAlpha(0);
    addItem(box);
    tween(box, fade)->fadeTo(1);
    // boxes_ holds what leave fades out, texts_ the fields whose words dumpState reports.
    boxes_.push_back(box);
    texts_.push_back(field);
    return field;
}

ButtonPtr ThresholdResult::choice(const std::string& label, float fromX, float y, Outcome outcome) {
    auto button = std::make_shared<Button>(Assets::getTextureByName("buttonNormal"),
                                           Assets::getTextureByName("buttonOver"), label);
    button->setPosition(fromX, y);
    addItem(button);
    tween(button, Config::SLIDE_IN_TIME)->animate(Tween::Prop::X, Main::_instance->centreX());
    // outcome is captured by value, as the press comes long after choice has returned.
    scope().listen(button, ButtonEvent::TouchDown, [this, outcome] {
        FXSounds::doPlay("btnSnd");
        leave(outcome);
    });
    return button;
}

void ThresholdResult::leave(Outcome outcome) {
    // The buttons are still on screen while they slide out, so a second press could come; the
    // first one decides the outcome.
    if (leaving_) return;
    leaving_ = true;
    Main::_instance->hideSoundUI();
    for (const auto& b : boxes_) tween(b, 0.2)->fadeTo(0);
    // Each button leaves on the side opposite to the one it came from.
    tween(againBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::X, Config::RIGHT_BUTTON_START);
    tween(progressBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::X, Config::LEFT_BUTTON_START);
    tween(backBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, -100);
    tween(header, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, -250).onComplete([this, outcome] {
        // Runs when the header is out. Another test gets a match record made for the same mode;
        // otherwise the next screen is told just the mode.
        finish(outcome, outcome == Outcome::ThresholdTest ? ThresholdTest::matchRecord(mode_)
                                                          : Record{{"mode", mode_}});
    });
}

nlohmann::json ThresholdResult::dumpState() const {
    // With no test found the dump still names the mode, and its texts hold the one line "No test
    // result".
    nlohmann::json out = outcome_ ? outcome_->toJson() : nlohmann::json{{"mode", mode_}};
    nlohmann::json shown = nlohmann::json::array();
    for (const auto& t : texts_) shown.push_back(t->text());
    out["texts"] = shown;
    return out;
}

}  // namespace training

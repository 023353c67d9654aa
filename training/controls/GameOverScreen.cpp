/*
 * Runs the overlay at the end of a match, from its slide-in to the hand-over to whatever comes
 * next. The constructor brings in the header, then shows either a congratulation picture, which a
 * tap dismisses, or the results at once. A choice button goes through hideMe(), whose last slide
 * calls hidden(), and that takes the overlay apart and calls the match's function for the stored
 * choice. A replay hides the overlay for a while and then brings it back. Tweens, the timer and
 * listeners are started through scope_, so disposeMe() can end them together.
 */
#include "training/controls/GameOverScreen.h"

#include "engine/anim/Juggler.h"
#include "engine/events/TouchEvent.h"
#include "engine/platform/Log.h"
#include "training/Assets.h"
#include "training/Config.h"
#include "training/FXSounds.h"
#include "training/Main.h"
#include "training/Utils.h"
#include "training/controls/TextOutline.h"
#include "training/settings/Motion.h"
#include "training/settings/Settings.h"
#include "training/settings/TextFit.h"

namespace training {

namespace {

constexpr const char* kCongratulations = "congratulations";
constexpr double kPictureFade = 0.6;
constexpr double kReasonFade = 1.0, kPointsFade = 1.2, kTextsOut = 0.2;
// The summary's column begins this far below the header's picture.
constexpr float kBelowHeader = 8;

float centredX(const engine::DisplayObject& item) {
    return Utils::horizontalCenter(item);
}

}  // namespace

GameOverScreen::GameOverScreen(GameOverRecord record, MatchCalls match, ScreenScope* owner,
                               std::optional<GameOverFeedback> feedback)
    : data_(std::move(record)),
      match_(std::move(match)),
      feedback_(std::move(feedback)),
      scope_(owner) {
    header = std::make_shared<engine::Image>(Assets::getTextureByName("gameoverheader"));
    header->setPosition(centredX(*header), HEADER_PARKED_Y);
    addChild(header);
    tween(header, Config::SLIDE_IN_TIME)->animate(engine::Tween::Prop::Y, HEADER_Y);

    canHide = true;
    // Both conditions are needed: with exactly PICTURE_MIN_GAMES games counted, even a
    // congratulation goes straight to the results.
    if (data_.emotion == kCongratulations && Game::numGames > PICTURE_MIN_GAMES) {
        showPicture();
    } else {
        showResults();
    }
}

GameOverScreen::~GameOverScreen() {
    disposeMe();
}

engine::TweenPtr GameOverScreen::tween(const engine::DisplayObjectPtr& target, double seconds,
                                       engine::Transition transition) {
    // Durations pass through Motion::seconds here, so callers give the plain, unadjusted time.
    return scope_.tween(target, Motion::seconds(seconds), transition);
}

void GameOverScreen::showPicture() {
    // The emotion doubles as the name of the picture's texture.
    picture = std::make_shared<engine::Image>(Assets::getTextureByName(data_.emotion));
    picture->setPosition(centredX(*picture) + 5, PICTURE_Y);
    picture->setAlpha(0);
    addChild(picture);
    tween(picture, kPictureFade, &engine::Transitions::quadOut)->fadeTo(1);

    // Taps are ignored until the timer fires, so one made just as the match ends does not dismiss
    // the picture unseen.
    canHide = false;
    hideTimer_ = scope_.setTimeout(
        [this] {
            // The timer has fired, so its id is dropped and the later clear() is not handed a
            // spent one.
            hideTimer_ = engine::Timers::kNone;
            canHide = true;
        },
        PICTURE_LOCK_MS);
    pictureListener_ = scope_.listen(picture, engine::TouchEvent::TOUCH,
                                     [this](engine::Event& e) { onPictureTouch(e); });

    FXSounds::doPlay("HighscoreSnd", 0, 0, 0.5);
    if (match_.showConfetti) match_.showConfetti();
}

void GameOverScreen::onPictureTouch(engine::Event& event) {
    const auto& touch = static_cast<engine::TouchEvent&>(event);
    // Only a touch that begins on the picture dismisses it, not one that moves or ends there.
    if (!picture || touch.getTouch(*picture, engine::TouchPhase::Began) == nullptr) return;
    if (!canHide) return;
    // The listener goes before the results are built, or a second tap during the fade would build
    // them twice.
    picture->removeEventListener(*pictureListener_);
    pictureListener_.reset();
    // Fading away, it must not take taps meant for the pitch below.
    picture->setTouchable(false);
    scope_.clear(hideTimer_);
    tween(picture, kPictureFade, &engine::Transitions::quadIn)->fadeTo(0);
    showResults();
}

engine::TextFieldPtr GameOverScreen::resultText(const std::string& text, float size, float y) {
    auto field = std::make_shared<engine::TextField>(520, Settings::scaled(50), text,
                                                     "BorisBlackBloxx", size, 0xFFFFFF);
    TextFit::applyTextScale(*field, size);
    field->setHAlign(engine::HAlign::Center);
    field->setVAlign(engine::VAlign::Center);
    field->setTouchable(false);
    // Placed from the header's left edge, so the header must exist and have its x before any text
    // is made.
    field->setPosition(header->x() - 10, y);
    // Starts unseen; the caller fades it in.
    field->setAlpha(0);
    addChild(field);
    return field;
}

ButtonPtr GameOverScreen::slidingButton(const std::string& label, float fromX, float y) {
    auto button = std::make_shared<Button>(Assets::getTextureByName("buttonNormal"),
                                           Assets::getTextureByName("buttonOver"), label);
    button->setPosition(fromX, y);
    addChild(button);
    tween(button, Config::SLIDE_IN_TIME)->animate(engine::Tween::Prop::X, BUTTON_X);
    return button;
}

ButtonPtr GameOverScreen::choiceButton(const std::string& label, float fromX, float y,
                                       Choice choice) {
    auto button = slidingButton(label, fromX, y);
    // The choice acts on touch down, not on release, and ButtonBase sends that event before it
    // changes the button's look.
    scope_.listen(button, ButtonEvent::TouchDown, [this, choice] {
        FXSounds::doPlay("btnSnd");
        hideMe(choice);
        // The pause and sound buttons come back while the overlay leaves.
        if (choice == Choice::Restart && match_.showBackButton) match_.showBackButton();
    });
    return button;
}

// Without feedback the gap between the reason and the points grows with the text scale: at 1 the
// points stand at POINTS_Y, and at 1.5 the gap is half as large again. With feedback the summary's
// column replaces all these places.
void GameOverScreen::showResults() {
    // The places of the plain overlay, or of the column under the header with the feedback.
    float reasonY = REASON_Y, pointsY = REASON_Y + (POINTS_Y - REASON_Y) * Settings::textScale();
    std::vector<float> buttonsY{PLAY_AGAIN_Y, MAIN_MENU_Y};
    if (feedback_) {
        const auto column = showSummary();
        reasonY = column.reasonY;
        pointsY = column.pointsY;
        buttonsY = column.buttonsY;
    }
    // The full stop is added here, so the record's reason comes without one.
    reasonText = resultText(data_.reason + ".", 36, reasonY);
    pointsText = resultText("Points " + std::to_string(data_.score), 32, pointsY);
    // Over the summary's lanes, a dark edge keeps a lane crossing them from cutting them.
    if (summary) {
        TextOutline::apply(*reasonText);
        TextOutline::apply(*pointsText);
    }
    tween(reasonText, kReasonFade)->fadeTo(1);
    tween(pointsText, kPointsFade)->fadeTo(1);
    std::size_t next = 0;
    // A third height stands for an offered replay. With three, REPLAY takes the first, PLAY AGAIN
    // the second and MAIN MENU the third; with two, PLAY AGAIN takes the first.
    if (buttonsY.size() > 2) {
        replayBtn = slidingButton("REPLAY", Config::RIGHT_BUTTON_START, buttonsY[next++]);
        scope_.listen(replayBtn, ButtonEvent::TouchDown, [this] {
            FXSounds::doPlay("btnSnd");
            startReplay();
        });
    }
    playAgainBtn =
        choiceButton("PLAY AGAIN", Config::LEFT_BUTTON_START, buttonsY[next++], Choice::Restart);
    mainMenuBtn =
        choiceButton("MAIN MENU", Config::RIGHT_BUTTON_START, buttonsY[next], Choice::Exit);
}

GameOverSummary::Layout GameOverScreen::showSummary() {
    const GameOverFeedback& f = *feedback_;
    // The feedback must offer a replay and the match must supply the function that plays it.
    const bool offerReplay = f.replay && match_.replay;
    const float bottom = Main::_instance != nullptr
                             ? static_cast<float>(Main::_instance->viewport().visibleBottom())
                             : Main::designSize.height;
    // Measured from HEADER_Y, where the header comes to rest, because its current y may still be
    // that of the slide-in.
    const auto column = GameOverSummary::layout(
        HEADER_Y + header->height() + kBelowHeader, GameOverSummary::lineCount(f.sentence),
        static_cast<int>(f.lines.size()), offerReplay ? 3 : 2, bottom);
    // Behind the reason and points, as its panel is.
    summary = std::make_shared<GameOverSummary>(f, column, header->x() + header->width() / 2);
    summary->setAlpha(0);
    // Directly above the header in the child order; the texts and buttons are added later and so
    // draw over it.
    addChildAt(summary, getChildIndex(header.get()) + 1);
    tween(summary, kReasonFade)->fadeTo(1);
    return column;
}

void GameOverScreen::startReplay() {
    // Refused while a replay is running, without a replay function, or once a choice has started
    // the overlay leaving.
    if (replaying_ || !match_.replay || hideFlag != Choice::None) return;
    replaying_ = true;
    hiddenForReplay_.clear();
    for (const auto& child : children()) {
        // Only children visible now are hidden and noted, so endReplay() does not reveal one that
        // was hidden before. The summary stays and switches to its own replay state.
        if (child == summary || !child->visible()) continue;
        child->setVisible(false);
        hiddenForReplay_.push_back(child);
    }
    if (summary) summary->setReplaying(true);
    // Held weakly, since the overlay may be gone by the time the match reports the replay's end.
    std::weak_ptr<engine::DisplayObject> self = weak_from_this();
    match_.replay([self] {
        if (const auto overlay = std::static_pointer_cast<GameOverScreen>(self.lock())) {
            overlay->endReplay();
        }
    });
}

void GameOverScreen::endReplay() {
    // A repeated call, or one with no replay running, changes nothing.
    if (!replaying_) return;
    replaying_ = false;
    for (const auto& child : hiddenForReplay_) {
        // A child released during the replay is skipped.
        if (const auto shown = child.lock()) shown->setVisible(true);
    }
    hiddenForReplay_.clear();
    if (summary) summary->setReplaying(false);
}

void GameOverScreen::hideMe(Choice flag) {
    // Stored first: startReplay() refuses from now on, and hidden() reads it to pick the next
    // step.
    hideFlag = flag;
    if (reasonText) tween(reasonText, kTextsOut)->fadeTo(0);
    if (pointsText) tween(pointsText, kTextsOut)->fadeTo(0);
    if (summary) tween(summary, kTextsOut)->fadeTo(0);
    if (replayBtn) {
        tween(replayBtn, Config::SLIDE_IN_TIME)
            ->animate(engine::Tween::Prop::X, Config::LEFT_BUTTON_START);
    }
    // Each button leaves on the side opposite to the one it came from.
    if (playAgainBtn) {
        tween(playAgainBtn, Config::SLIDE_IN_TIME)
            ->animate(engine::Tween::Prop::X, Config::RIGHT_BUTTON_START);
    }
    tween(header, Config::SLIDE_IN_TIME)->animate(engine::Tween::Prop::Y, HEADER_PARKED_Y);
    if (mainMenuBtn) {
        // The end of this slide is what calls hidden(). The header and the other buttons slide for
        // the same time and the texts fade in less, so nothing is cut short. The bare this holds
        // because the destructor ends the scope that runs the tween.
        tween(mainMenuBtn, Config::SLIDE_IN_TIME)
            ->animate(engine::Tween::Prop::X, Config::LEFT_BUTTON_START)
            .onComplete([this] { hidden(); });
    }
}

void GameOverScreen::hidden() {
    // The match lets go of the overlay inside the call; it lives on until the call returns.
    const auto self = sharedFromThis();
    // Copied out of match_, so the function outlives the overlay's members if the match lets go of
    // the overlay during the call. With no choice stored it is empty and nothing is called.
    const auto next = hideFlag == Choice::Restart ? match_.restartGame
                      : hideFlag == Choice::Exit  ? match_.exit
                                                  : std::function<void()>{};
    // Taken apart before the call, so the next screen or match starts with none of the overlay's
    // tweens or listeners left.
    disposeMe();
    if (next) next();
}

void GameOverScreen::disposeMe() {
    // Ended before the parts are released, so no tween, timer or listener reaches a part that is
    // gone. This method runs from hidden() and again from the destructor, so each step has to work
    // on an overlay already emptied.
    scope_.end();
    hideTimer_ = engine::Timers::kNone;
    pictureListener_.reset();
    removeChildren();
    header.reset();
    reasonText.reset();
    pointsText.reset();
    playAgainBtn.reset();
    mainMenuBtn.reset();
    picture.reset();
    summary.reset();
    replayBtn.reset();
}

}  // namespace training

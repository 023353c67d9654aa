#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Timers.h"
#include "engine/anim/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/events/EventDispatcher.h"
#include "training/ScreenScope.h"
#include "training/controls/Button.h"
#include "training/controls/GameOverSummary.h"
#include "training/game/Game.h"

namespace training {

// Why and how a match ended, as the match hands it to the overlay.
struct GameOverRecord {
    std::string reason;  // shown with a full stop appended
    int score = 0;
    std::string emotion;  // "congratulations", "goodjob" or "dobetter"
};

// The overlay laid over the frozen pitch at the end of a match: header, reason, points and
// the choices PLAY AGAIN and MAIN MENU; after a new best score (with more than ten matches
// started) first a congratulations picture with a jingle and confetti. It is no screen: the
// match stays current beneath it, adds it to the UI layer, and is called back directly.
class GameOverScreen : public engine::Sprite {
  public:
    // What the overlay asks of the match.
    struct MatchCalls {
        std::function<void()> showConfetti;
        std::function<void()> showBackButton;
        std::function<void()> restartGame;
        std::function<void()> exit;
        // REPLAY: the match plays its last seconds again, then calls the function given.
        std::function<void(std::function<void()>)> replay;
    };
    // The current match, looked up through Game::_instance at each call. Inline, so that the
    // overlay itself does not depend on the match's code; tests give their own calls.
    static MatchCalls currentMatch() {
        const auto call = [](void (Game::*fn)()) {
            return [fn] {
                if (Game::_instance != nullptr) (Game::_instance->*fn)();
            };
        };
        const auto replay = [](std::function<void()> done) {
            if (Game::_instance != nullptr) {
                Game::_instance->feedback.replay(std::move(done));
            } else if (done) {
                done();
            }
        };
        return {call(&Game::showConfetti), call(&Game::showBackButton), call(&Game::restartGame),
                call(&Game::exit), replay};
    }

    static constexpr int PICTURE_MIN_GAMES = 10;     // the picture needs more matches than this
    static constexpr double PICTURE_LOCK_MS = 3000;  // the picture ignores taps this long
    static constexpr float HEADER_PARKED_Y = -250, HEADER_Y = 100;
    static constexpr float PICTURE_Y = 250, REASON_Y = 390, POINTS_Y = 450;
    static constexpr float BUTTON_X = 320, PLAY_AGAIN_Y = 600, MAIN_MENU_Y = 600 + 104;

    // Its tweens, timer and listeners live in a scope under the owner's (none: the root's).
    explicit GameOverScreen(GameOverRecord record)
        : GameOverScreen(std::move(record), currentMatch()) {}
    // With feedback (the match's), the results also show why the match ended and how the
    // decisions went on a dimmed panel, the lanes under it, and REPLAY when offered; the
    // column then starts below the header and the buttons follow it.
    GameOverScreen(GameOverRecord record, MatchCalls match, ScreenScope* owner = nullptr,
                   std::optional<GameOverFeedback> feedback = std::nullopt);
    ~GameOverScreen() override;

    // What the player chose: nothing yet, play again, or back to the main menu.
    enum class Choice { None, Restart, Exit };

    // Slides the overlay out; the choice says where to go afterwards. A later call takes the
    // slides over, so only the last choice counts.
    void hideMe(Choice flag);
    // The slide-out is over: empties the overlay, then restarts or leaves the match.
    void hidden();
    // Ends the scope and empties the overlay.
    void disposeMe();
    // REPLAY: everything but the pitch drawing hides while the match plays its last seconds
    // again, and shows again as it was when they are over.
    void startReplay();
    bool replaying() const { return replaying_; }

    const GameOverRecord& data() const { return data_; }

    engine::ImagePtr header;
    engine::ImagePtr picture;  // only while the congratulations picture is or was shown
    engine::TextFieldPtr reasonText, pointsText;
    ButtonPtr playAgainBtn, mainMenuBtn;
    // With feedback only.
    GameOverSummaryPtr summary;
    ButtonPtr replayBtn;
    bool canHide = false;
    Choice hideFlag = Choice::None;

  private:
    void showPicture();
    void onPictureTouch(engine::Event& event);
    void showResults();
    engine::TextFieldPtr resultText(const std::string& text, float size, float y);
    ButtonPtr choiceButton(const std::string& label, float fromX, float y, Choice choice);
    ButtonPtr slidingButton(const std::string& label, float fromX, float y);
    // The panel and texts of the feedback; where the column puts the rest.
    GameOverSummary::Layout showSummary();
    void endReplay();
    engine::TweenPtr tween(const engine::DisplayObjectPtr& target, double seconds,
                           engine::Transition transition = engine::kDefaultTransition);

    GameOverRecord data_;
    MatchCalls match_;
    std::optional<GameOverFeedback> feedback_;
    ScreenScope scope_;
    bool replaying_ = false;
    std::vector<std::weak_ptr<engine::DisplayObject>> hiddenForReplay_;
    engine::Timers::Handle hideTimer_ = engine::Timers::kNone;
    std::optional<engine::ListenerId> pictureListener_;
};

using GameOverScreenPtr = std::shared_ptr<GameOverScreen>;

}  // namespace training

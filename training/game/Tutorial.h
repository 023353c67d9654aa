#pragma once

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Timers.h"
#include "engine/display/Geometry.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "training/ScreenScope.h"
#include "training/controls/Button.h"

namespace training {

class Game;
class Player;
class Spotlight;

// The guided lessons over a live 3v1 match: the receiving lesson (steps 0 to 7) and the
// passing lesson (steps 5 to 7). The match owns one while it runs as a lesson and hands it
// every tap on the pitch first, every arrival of a figure and every pause for "tutorial".
// The step itself lives in the match (`Game::tutorialProgress`), whose pausing reads it.
class Tutorial {
  public:
    struct Step {
        const char* header;
        const char* message;
        bool spotlight;
    };
    // Header, message and whether the spotlight shows, by step 0..6.
    static const std::array<Step, 7> tutorialData;

    static constexpr int RECEIVING = -1;
    static constexpr int PASSING = 4;
    static constexpr int FINAL_STEP = 7;
    // The defender's follow slowness during a lesson, and back in a plain match.
    static constexpr int LESSON_IN_SPEED = 500;
    static constexpr int MATCH_IN_SPEED = 90;
    // The right spot of the receiving step: 50 below cone 2's top-left corner, within this.
    static constexpr float BEST_POSITION_REACH = 50;

    explicit Tutorial(Game& game);
    ~Tutorial();
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    // Places the figures for the lesson, gives the first holder the ball and starts the
    // lesson one second later.
    void setUp();
    void startTutorial();
    void showNextTutorialPart();
    // The match paused with "tutorial".
    void pauseTutorial();
    void nextSessionPressed();
    // A tap on the pitch (base-layer units): true to let the match's own rules have it.
    bool tutorialClick(engine::Point p);
    void playGamePressed();
    void playerArrived(const Player& p);
    // The lesson's scripted move of the receiving step, in place of the user's move order.
    void lessonMove(engine::Point p);
    // The match hands the lesson back and plays on as a plain Classic match: its game over
    // calls it, so "PLAY AGAIN" plays without the lesson. "Trained" is earned at the last
    // message, not here.
    void endTutorial();
    bool hitSpot(engine::Point p, int index = 0) const;

    // For the headless driver: progress and the texts as shown, or null before the start.
    nlohmann::json dumpState() const;

    // Which lesson the match record asks for: RECEIVING or PASSING.
    int lessonStart() const;
    // Where the receiving step wants the user: the tap test's centre and the walk's end.
    engine::Point bestPositionTap() const;
    engine::Point bestPositionWalk() const;
    // The device's surface in canvas units, and the device pixels per unit.
    static engine::Point surfaceSize();
    static float pixelsPerUnit();

    int progressCnt = 0;
    std::array<engine::Point, 2> spotPos{}, spotSize{};
    std::shared_ptr<Spotlight> spotlight;
    engine::ImagePtr tutorialBg;
    engine::TextFieldPtr tutorialTb, tutorialHeaderTb;
    ButtonPtr nextSessionBtn, playGameBtn;
    engine::ImagePtr yellowArrow;

  private:
    void showTexts(const std::string& header, const std::string& message);
    void placeSpot(int index, engine::Point centre, engine::Point size);
    ButtonPtr makeButton(const std::string& label, float x, float y);
    engine::TextFieldPtr makeField(float size, float y);
    // "Trained": the lesson's last message is on screen.
    void reportCompleted();

    Game& game_;
    // The lesson's items lie beneath everything else on the UI layer, the match's included.
    ScreenScope scope_;
    engine::Timers::Handle startId_ = engine::Timers::kNone;
    bool completed_ = false;
};

}  // namespace training

#pragma once

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Timers.h"
#include "engine/display/Geometry.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "training/Screen.h"
#include "training/ScreenScope.h"
#include "training/controls/Button.h"

namespace training {

class LessonHost;
class Player;
class Spotlight;

// The lessons' steps. The receiving lesson waits, then shows them all in turn; the passing
// lesson starts as the receiving one's summing-up would end, at ChoosePass.
enum class LessonStep {
    Waiting = -1,   // before the first message
    Welcome,        // a tap goes on
    You,            // the user's figure, a tap goes on
    Opponent,       // the defender, a tap goes on
    FindPosition,   // where to receive the ball: a tap on the right spot walks there
    PositionFound,  // the ball comes; then the summing-up and NEXT SESSION
    ChoosePass,     // whom to pass to: a tap on the right team-mate
    PassChosen,     // the pass is played; a tap goes on
    Done,           // the last message and "Play the Game"
};

// The guided lessons over a live 3v1 match: the receiving lesson (steps 0 to 7) and the
// passing lesson (steps 5 to 7). The match owns one while it runs as a lesson and hands it
// every tap on the pitch first, every arrival of a figure and every pause for the lesson; the
// lesson reaches the match through LessonHost.
class Tutorial {
  public:
    struct Step {
        const char* header;
        const char* message;
        bool spotlight;
    };
    // Header, message and whether the spotlight shows, from Welcome to PassChosen.
    static const std::array<Step, 7> tutorialData;

    // The match record's tutorialStart of each lesson.
    static constexpr int RECEIVING = -1;
    static constexpr int PASSING = 4;
    // The defender's follow slowness during a lesson, and back in a plain match.
    static constexpr int LESSON_IN_SPEED = 500;
    static constexpr int MATCH_IN_SPEED = 90;
    // The right spot of the receiving step: 50 below cone 2's top-left corner, within this.
    static constexpr float BEST_POSITION_REACH = 50;

    // The match and its record, whose tutorialStart says which lesson this is.
    Tutorial(LessonHost& host, Record matchRecord);
    ~Tutorial();
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    // Places the figures for the lesson, gives the first holder the ball and starts the
    // lesson one second later.
    void setUp();
    void startTutorial();
    // The step after this one.
    void showNextTutorialPart();
    // The one way the step changes: each shows its texts and does what it sets up.
    void setStep(LessonStep next);
    LessonStep step() const { return progress_; }
    // The match paused for the lesson.
    void pauseTutorial();
    void nextSessionPressed();
    // A tap on the pitch (base-layer units): true to let the match's own rules have it.
    bool tutorialClick(engine::Point p);
    void playGamePressed();
    void playerArrived(const Player& p);
    // The device's surface changed and the drill moved by `by`: the lesson's layer covers the
    // new surface, its texts and panel span the visible canvas, its spots and buttons follow.
    void surfaceResized(engine::Point by);
    // The lesson's scripted move of the receiving step, in place of the user's move order.
    void lessonMove(engine::Point p);
    // The match hands the lesson back and plays on as a plain Classic match: its game over
    // calls it, so "PLAY AGAIN" plays without the lesson. "Trained" is earned at the last
    // message, not here.
    void endTutorial();
    bool hitSpot(engine::Point p, int index = 0) const;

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
    // On to the passing lesson: spots on the two team-mates, the summing-up's items hidden.
    void goToPassing();
    void placeSpot(int index, engine::Point centre, engine::Point size);
    ButtonPtr makeButton(const std::string& label, float x, float y);
    engine::TextFieldPtr makeField(float size, float y);
    // The panel and the texts across the visible canvas, the panel down to 350 above the drill.
    void layOutPanel();
    // "Trained": the lesson's last message is on screen.
    void reportCompleted();

    LessonHost& host_;
    Record record_;
    // The lesson's items lie beneath everything else on the UI layer, the match's included.
    ScreenScope scope_;
    LessonStep progress_ = LessonStep::Waiting;
    engine::Timers::Handle startId_ = engine::Timers::kNone;
    bool completed_ = false;
};

}  // namespace training

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/DelayedCall.h"
#include "engine/anim/Timers.h"
#include "engine/display/Geometry.h"
#include "engine/events/EventDispatcher.h"
#include "training/Achievements.h"
#include "training/Screen.h"
#include "training/feedback/MatchFeedback.h"
#include "training/game/LessonHost.h"
#include "training/game/MatchClocks.h"
#include "training/game/MatchHud.h"
#include "training/game/MatchPace.h"
#include "training/game/MatchRules.h"
#include "training/game/MatchSetup.h"
#include "training/game/MatchStates.h"
#include "training/game/PassTarget.h"
#include "training/threshold/ThresholdTest.h"

namespace engine {
struct TouchEvent;
}  // namespace engine

namespace training {

class Player;
class Ball;
class Tutorial;
enum class LessonStep;

using PlayerPtr = std::shared_ptr<Player>;
using PassTargetPtr = std::shared_ptr<PassTarget>;

// The drill match. It plays: the frame loop, the taps, the passes, pausing, the end, a
// restart and leaving; its parts do the rest, each with one job - building the pitch and the
// formations (`setup`), the decision and Blitz clocks (`clocks`), what shows over the pitch
// (`hud`), the rules as plain functions (MatchRules), and, while the match runs as one, the
// guided lesson (`tutorial`), which reaches the match through LessonHost.
//
// Figures and ball (Player, Ball) reach the current match through `_instance` and read its
// fields: holder, receiver and phantom (`playerWithBall`, `selectedPlayer`, `emptyPlayer`),
// the user's figure, the drill's centre, and whether team-mates may pass.
class Game : public Screen, private LessonHost {
  public:
    static inline Game* _instance = nullptr;
    // Matches started or restarted on this device; outlives every match.
    static inline int numGames = 0;

    static constexpr float playRadius = 240;
    static constexpr float playRadiusMaxDeviation = 20;
    static constexpr float cornerOffset = 40;

    using AdjacentCorners = MatchRules::AdjacentCorners;

    Game();
    ~Game() override;

    // Class-wide state back to program start (a new Main).
    static void reset();

    void init(const Record& record) override;
    void dispose() override;
    void surfaceResized() override;
    // The pause button while it shows; "PLAY AGAIN" on the game-over overlay.
    std::shared_ptr<ButtonBase> backButton() const override { return hud.backBtn; }
    std::shared_ptr<ButtonBase> firstButton() const override;

    // The player atlases have arrived (called by Assets).
    void assetsLoaded();
    // Builds the pitch with its figures and starts play.
    void gameAssetsReady();

    // Drill square geometry.
    engine::Point getCornerCoordinates(int corner) const;
    int getCorner(engine::Point p) const;
    static AdjacentCorners getAdjacentCorners(int corner);
    bool isFreeCorner(int corner, const Player* p) const;
    bool movePlayerToCorner(int corner, Player& p);
    // The team-mate a tap chooses (MatchRules::passReceiver: by its spot, else where it is
    // drawn), or a new phantom 200 beyond the tap.
    PassTargetPtr getNearestPlayerToPosition(engine::Point t, const Player* excluded);
    // Clearance of the pass line from the holder to s: the nearest defender's distance.
    double getNearestDistance(engine::Point s) const;

    void setBallInPlayer(const PlayerPtr& p, bool lesson = false, bool restart = false);
    // Stops the figures and the ball; a decision's pause starts its clock, the lesson's
    // hands over to the lesson.
    void pauseGame(PauseFlag flag);
    void unpauseGame(bool onlyMine = false);
    void restartGame();
    void exit();
    void showBackButton() { hud.showBackButton(); }
    void hideBackButton() { hud.hideBackButton(); }
    void showConfetti();

    // Frame loop and clocks.
    void update();
    PlayerPtr checkBallInterception(double factor = 1);
    void reflectBall();
    void resetBall(bool unpause = true);
    void addAnger(double amount);
    void render();
    void addTimer() { clocks.addTimer(); }
    bool updateTime() { return clocks.updateTime(); }
    void startCountDown(double seconds) { clocks.startCountDown(seconds); }
    bool handleTime() { return clocks.handleTime(); }
    // The end: the mission the end itself earns, if any (a first ball lost), and in Blitz the
    // one for a match without a mistake, count before the final score is shown and saved.
    void gameOver(const std::string& reason, const std::string& emotion,
                  std::optional<GameEventType> closingMission = std::nullopt);

    // Touch input and points.
    void onTouchEvent(engine::TouchEvent& event);
    void touchDown(engine::Point p);
    void showPointer(engine::Point p);
    bool checkForWrongPosition(engine::Point p);
    void addScore(int points);
    void showAchievement(int index);

    // Passing, receiving and the side's movement.
    PassTargetPtr getFreePlayer(Player& holder, bool release = false);
    void passBall(const PassTargetPtr& receiver);
    void playKickSound();
    void ballReceived() override;
    void movePlayers();
    void repositionPlayers();
    PlayerPtr leftPlayer(const Player& p) const;
    PlayerPtr rightPlayer(const Player& p) const;

    // Lesson hooks: each hands over to the lesson while the match runs as one; a plain match
    // passes every tap on and has nothing to place.
    bool tutorialClick(engine::Point p);
    void playerArrived(Player& p);
    void pauseTutorial();
    // Places the lesson's figures and gives the first holder the ball; the lesson starts a
    // second later.
    void setUpLesson();
    // The scripted move of the receiving step, in place of the user's own move order.
    void lessonMove(engine::Point p);
    // The lesson is over and the match plays on as a plain Classic match (a lesson's match
    // that ends like any match).
    void endTutorial();
    // The lesson's step; Waiting before a lesson starts and in a plain match.
    LessonStep tutorialProgress() const;

    // The decisions of the current match, oldest first; a restart clears it.
    const DecisionLog& decisionLog() const;

    // The receiver as a figure, or null for the phantom (or none).
    static Player* asPlayer(const PassTargetPtr& t);
    static PlayerPtr asPlayerPtr(const PassTargetPtr& t);
    bool isPhantom(const PassTargetPtr& t) const { return t && asPlayer(t) == nullptr; }
    bool isBlitz() const { return gameType == GameType::Blitz; }

    // The match.
    Record data;
    GameType gameType = GameType::Classic;
    double objectScale = 1;
    double anglePerPlayer = 120;
    int userIndex = 1;
    engine::Point startPoint;
    // The drill was laid out for a lesson, low on the canvas; it stays there when the lesson
    // ends, and a resize keeps it so.
    bool lessonDrill = false;
    std::vector<PlayerPtr> outPlayers, inPlayers;
    int numOutPlayers = 0, numInPlayers = 0;
    PlayerPtr myPlayer;
    std::shared_ptr<Ball> ball;
    PassTargetPtr playerWithBall;
    PassTargetPtr selectedPlayer;
    PassTargetPtr emptyPlayer;
    MatchState state = MatchState::Play;
    bool paused = false;
    PauseFlag pauseFlag = PauseFlag::None;
    int score = 0;
    int passCnt = 0;
    int mistakesCnt = 0;
    bool moved = false;
    int notMovedCnt = 0;
    double lastSelectedMove = 0;
    double gameStartTime = 0;
    bool isDown = false;
    bool isTutorial = false;
    bool hasTutorial = false;
    bool cpuCanPass = true;
    // Where leaving leads: the start menu, or the mode selection after a lesson.
    Outcome exitFlag = Outcome::Back;
    engine::Timers::Handle resetId = engine::Timers::kNone;
    // The leave delay, watched from the match's juggler.
    engine::DelayedCallPtr exitId;
    engine::Timers::Handle buildId = engine::Timers::kNone;

    // The match's own time at the game speed it was opened with; its clock is the match's.
    MatchPace pace;
    double matchNow() const { return pace.now(); }
    // Logic steps of play since the pitch was built (the steps after an end not counted): the
    // same moment of a match at any speed.
    std::int64_t playedSteps() const { return playedSteps_; }

    // The parts.
    MatchSetup setup;
    MatchClocks clocks;
    MatchHud hud;
    // Prompts, decision records, lanes, the game-over summary and the replay, fed at the
    // decision points.
    MatchFeedback feedback;
    // The guided lesson, while the match runs as one.
    std::shared_ptr<Tutorial> tutorial;
    // The threshold test, while the match runs as one (GameThreshold.cpp).
    std::optional<ThresholdTest> threshold;

  private:
    // A team-mate a holder may pass to, and how far the defender stands off the line to it.
    struct PassCandidate {
        PlayerPtr player;
        double dist;
    };

    double now() const;
    PassTargetPtr makePhantom(engine::Point at);
    // Kept between passes so choosing a receiver allocates nothing; empty between calls.
    std::vector<PassCandidate> passCandidates_;
    // Where the side's figures aim and stand, as the last tap was measured against.
    std::vector<engine::Point> figureTargets_, figuresDrawn_;
    // What the last receiver choice earned, kept for the next.
    std::vector<MatchRules::Award> awards_;
    // The ring of a pass decision, looked up once it is there.
    engine::TexturePtr receiverRing_;
    // Where the defenders stand now; the list is kept and filled again on each call.
    const std::vector<engine::Point>& defenderPositions() const;
    mutable std::vector<engine::Point> defenderSpots_;
    void leavePressed();
    void receiverChoice(engine::Point p);
    void positionChoice(engine::Point p);
    void moveOrder(engine::Point p);
    void quickReceiverChoice(engine::Point p);
    void sortItems();
    void stopBallSpin() override;
    // A Blitz mistake: the seconds come off the clock and show where it happened.
    void loseSeconds(engine::Point at, int ms);
    // The ball goes back to the user's figure a second from now.
    void resetBallSoon();
    // Blitz: a defender has the ball. Five seconds off, the ball back in a second, and the
    // user's side starts its count of idle passes again.
    void blitzBallLost();
    void releaseFigures();
    // The user's figure has the ball: the team-mates are ringed and, in Classic, the match
    // waits for the pass decision.
    void askForReceiver();
    // A mission's event, sent unless the match is a threshold test; the mission it earned, or
    // -1.
    int missionEvent(const GameEvent& event);

    // The threshold test (GameThreshold.cpp). A mistake: its decision was poor, the match
    // stands still a second, then the user's figure gets the ball and the next pass decision.
    void thresholdMistake(const std::string& reason);
    // A pass arrived: the decisions before it stood; true when that ended the test.
    bool thresholdPassArrived();
    // The staircase is done: the result goes into the history and the match leaves for it.
    void endThresholdTest();
    // After a reset: the ring of a wrong position goes and the next pass decision opens.
    void thresholdResumed();
    void showThresholdProgress();

    // LessonHost
    ScreenScope& matchScope() override { return scope(); }
    const std::vector<PlayerPtr>& team() const override { return outPlayers; }
    const std::vector<PlayerPtr>& defenders() const override { return inPlayers; }
    Player& userFigure() const override { return *myPlayer; }
    engine::Point drillCentre() const override { return startPoint; }
    engine::Point cone(int index) const override;
    void giveBall(const PlayerPtr& holder) override { setBallInPlayer(holder, true); }
    void pause(PauseFlag flag) override { pauseGame(flag); }
    void resume(bool onlyUser) override { unpauseGame(onlyUser); }
    void setCpuCanPass(bool canPass) override { cpuCanPass = canPass; }
    void setGuided(bool guided) override;
    void liftClock(bool lifted) override { clocks.liftWidget(lifted); }
    void announce(int mission) override { showAchievement(mission); }
    bool leaving() const override { return leaving_; }
    void leave(Outcome toward) override;

    // The frame of the match runs from the pitch's building until the match is left.
    bool looping_ = false;
    std::int64_t playedSteps_ = 0;
    bool leaving_ = false;
    bool disposed_ = false;
};

}  // namespace training

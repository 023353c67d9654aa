#pragma once

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/DelayedCall.h"
#include "engine/anim/Timers.h"
#include "engine/anim/Transitions.h"
#include "engine/anim/Tween.h"
#include "engine/display/Geometry.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"
#include "engine/events/EventDispatcher.h"
#include "training/Screen.h"
#include "training/controls/Button.h"
#include "training/game/MatchRules.h"
#include "training/game/PassTarget.h"
#include "training/game/TfmTimer.h"

namespace engine {
struct TouchEvent;
}  // namespace engine

namespace training {

class Player;
class Ball;
class FootballTimer;
class GameOverScreen;
class Confetti;
class AchievementItem;
class Tutorial;

using PlayerPtr = std::shared_ptr<Player>;
using PassTargetPtr = std::shared_ptr<PassTarget>;

// The drill match: the pitch, the cones, the figures, the ball, the HUD and, at the end, the
// game-over overlay. Figures, ball, clock widget, overlay and asset catalogue reach the
// current match through `_instance`.
//
// Contract with the figures and the ball (training/game/Player.h, Ball.h):
// - `class Player : public engine::Sprite, public PassTarget` and `class Ball : public
//   engine::Sprite`, both built from a Record (Player: type, scale, id, isPlayer, angle,
//   maxAngle; Ball: scale). A receiver or holder is a PassTargetPtr: a figure (a
//   shared_ptr<Player> converts to it) or `emptyPlayer`; tell them apart by identity with
//   `emptyPlayer` or by dynamic_cast<Player*>.
// - What the match reads and calls on a Player: data (Record), position, targetPosition,
//   currentRotation, state, haveBall, hadBall, minWait, myCorner, oldCorner,
//   minDistToInPlayer, animationType, innerState, inSpeed, anger, indicator and circle
//   (engine::ImagePtr, null when not shown); gotoCorner(int corner, bool instant = false),
//   setStartPosition(), resetMe(), showIndicator(TexturePtr), showCircle(TexturePtr),
//   hideCircle(), gotBall(), move(), tryPlayerMove(Point, bool limited = true), update(),
//   addAnger(int), setPlayerToFollow(const PlayerPtr&), pause(), unpause(), disposeMe(), and
//   the class-wide foot offsets `Player::ballToRotation[k]` (an engine::Point, k = 1..8).
// - What the match reads and calls on the Ball: position, startPosition, targetPosition
//   (engine::Point), state, animation (engine::MovieClipPtr, stopped by the match), the
//   class-wide `static inline bool reflected`; setPosition(Point), update(),
//   kickTo(const PassTargetPtr&), doMove(Point), stopMe(), pause(), unpause(), disposeMe().
//   The match draws the ball item at position - 16 (its x and y are the display position).
class Game : public Screen {
  public:
    static inline Game* _instance = nullptr;
    // Matches started or restarted on this device; outlives every match.
    static inline int numGames = 0;

    static constexpr float playRadius = 240;
    static constexpr float playRadiusMaxDeviation = 20;
    static constexpr float cornerOffset = 40;
    static constexpr int blitzTime = 40000;
    static constexpr double startAllowedTime = 7.5;

    using AdjacentCorners = MatchRules::AdjacentCorners;

    Game();
    ~Game() override;

    // Class-wide state back to program start (a new Main).
    static void reset();

    void init(const Record& record) override;
    void dispose() override;
    void surfaceResized() override;
    // The pause button while it shows; "PLAY AGAIN" on the game-over overlay.
    std::shared_ptr<ButtonBase> backButton() const override { return backBtn; }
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
    // The team-mate nearest to a tap, or a new phantom 200 beyond the tap.
    PassTargetPtr getNearestPlayerToPosition(engine::Point t, const Player* excluded);
    // Clearance of the pass line from the holder to s: the nearest defender's distance.
    double getNearestDistance(engine::Point s) const;

    void setBallInPlayer(const PlayerPtr& p, bool lesson = false, bool restart = false);
    void pauseGame(const std::string& flag);
    void unpauseGame(bool onlyMine = false);
    void restartGame();
    void exit();
    void showBackButton();
    void hideBackButton();
    void showConfetti();

    // Frame loop and clocks.
    void update();
    PlayerPtr checkBallInterception(double factor = 1);
    void reflectBall();
    void resetBall(bool unpause = true);
    void addAnger(double amount);
    void render();
    void addTimer();
    bool updateTime();
    void startCountDown(double seconds);
    bool handleTime();
    void gameOver(const std::string& reason, const std::string& emotion);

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
    void ballReceived();
    void movePlayers();
    void repositionPlayers();
    PlayerPtr leftPlayer(const Player& p) const;
    PlayerPtr rightPlayer(const Player& p) const;

    // Lesson hooks (training/game/GameLesson.cpp), filled in by the guided lessons; a plain
    // match passes every tap on and has nothing to place or remove.
    bool tutorialClick(engine::Point p);
    void playerArrived(Player& p);
    void pauseTutorial();
    // Steps 17 and 18 of the build for a lesson: places, first holder, the lesson's start.
    void setUpLesson();
    // The scripted move of the receiving step, in place of the user's own move order.
    void lessonMove(engine::Point p);
    // The lesson is over and the match plays on as a plain Classic match (a lesson's match
    // that ends like any match).
    void endTutorial();
    // The lesson's progress and texts for a dump, or null outside a lesson.
    nlohmann::json tutorialState() const;

    // For the headless driver: the `match` object of a dump, and the drawn position of
    // outer figure `id` in canvas units.
    nlohmann::json dumpState() const;
    engine::Point figurePosition(int id) const;

    // The receiver as a figure, or null for the phantom (or none).
    static Player* asPlayer(const PassTargetPtr& t);
    static PlayerPtr asPlayerPtr(const PassTargetPtr& t);
    bool isPhantom(const PassTargetPtr& t) const { return t && asPlayer(t) == nullptr; }
    bool isBlitz() const { return gameType == "blitz"; }

    // The match.
    Record data;
    std::string gameType = "classic";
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
    std::string state = "play";
    bool paused = false;
    std::string pauseFlag;
    int score = 0;
    int passCnt = 0;
    int mistakesCnt = 0;
    bool moved = false;
    int notMovedCnt = 0;
    double lastSelectedMove = 0;
    double gameStartTime = 0;
    double allowedTime = startAllowedTime;
    int total_time = 0, start_time = 0, time_left = 0;
    bool decisionRunning = false;
    bool isDown = false;
    bool isTutorial = false;
    bool hasTutorial = false;
    bool cpuCanPass = true;
    // The lesson's step; -1 before a lesson starts and in a plain match.
    int tutorialProgress = -1;
    // Where leaving leads: the start menu, or the mode selection after a lesson.
    Outcome exitFlag = Outcome::Back;
    engine::Timers::Handle resetId = engine::Timers::kNone;
    // The leave delay, watched from the match's juggler.
    engine::DelayedCallPtr exitId;
    engine::Timers::Handle confettiId = engine::Timers::kNone;
    engine::Timers::Handle buildId = engine::Timers::kNone;

    // Display items.
    engine::ImagePtr background;
    std::array<engine::ImagePtr, 4> cones;
    engine::ImagePtr gameOverCircle;
    engine::MovieClipPtr pointer;
    ButtonPtr backBtn;
    std::shared_ptr<FootballTimer> timer;
    engine::TextFieldPtr timerTb;
    std::optional<TfmTimer> tfm_timer;
    std::shared_ptr<AchievementItem> achievementItem;
    std::shared_ptr<GameOverScreen> gameOverScreen;
    std::shared_ptr<Confetti> confetti;
    // The guided lesson (training/game/Tutorial.h), while the match runs as one.
    std::shared_ptr<Tutorial> tutorial;

  private:
    // The lesson drives the match's own tweens, pauses and leaving.
    friend class Tutorial;

    double now() const;
    engine::TweenPtr tween(const engine::DisplayObjectPtr& target, double seconds,
                           engine::Transition transition = engine::kDefaultTransition);
    void sortItems();
    void buildFigures();
    PassTargetPtr makePhantom(engine::Point at);
    std::vector<engine::Point> defenderPositions() const;
    void leavePressed();
    void receiverChoice(engine::Point p);
    void positionChoice(engine::Point p);
    void moveOrder(engine::Point p);
    void quickReceiverChoice(engine::Point p);
    void emitText(float x, float y, const std::string& text, unsigned color);
    void fadeTimerWidget(float alpha, double seconds);
    void stopBallSpin();
    void removeBanner();
    void handBackTexts();
    void releaseFigures();

    engine::ListenerId frameListener_ = 0;
    bool leaving_ = false;
    bool disposed_ = false;
};

}  // namespace training

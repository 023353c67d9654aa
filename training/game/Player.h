#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/assets/Texture.h"
#include "engine/assets/TextureAtlas.h"
#include "engine/display/Geometry.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "training/Screen.h"
#include "training/game/PassTarget.h"

namespace training {

class Game;
class Player;
using PlayerPtr = std::shared_ptr<Player>;
using PassTargetPtr = std::shared_ptr<PassTarget>;

// What a figure does: stands, is about to walk, walks, plays a pass.
enum class PlayerState { Wait, Moving, DoMove, Kick };
// What a defender does: chases the figure it follows, or stands a moment.
enum class InnerState { Follow, Wait };
// The clips a figure plays. Walk is a request: the side-step toward the target, Left or Right.
enum class AnimationType { Idle, Left, Right, LeftPass, RightPass, Run, Walk };

// The names the driver's dump shows.
const char* nameOf(PlayerState state);
const char* nameOf(InnerState state);
const char* nameOf(AnimationType type);

// One figure on the pitch: a team figure on the drill circle or a corner ("playerOut"), or a
// defender in the middle ("playerIn"). It owns its frame-animated clip, picks the clip from
// its facing and action, walks where the match orders, starts and releases passes and, as a
// defender, chases the figure the match names. Not touchable; the match copies `position` to
// its drawn x/y and calls update once per 1/60 s step.
class Player : public engine::Sprite, public PassTarget {
  public:
    // An animation type: the name its frames go by in the sheets, its rate, and how many
    // placeholder frames stand in, invisibly, when the art is missing, so walks, passes and
    // the run loop keep their timing.
    struct Animation {
        AnimationType type;
        std::string_view name;
        float fps;
        int placeholderFrames;
    };
    static constexpr std::array<Animation, 6> animationData{{
        {AnimationType::Idle, "Idle", 10, 1},
        {AnimationType::Left, "Left", 35, 16},
        {AnimationType::Right, "Right", 35, 16},
        {AnimationType::LeftPass, "LeftPass", 25, 12},
        {AnimationType::RightPass, "RightPass", 25, 12},
        {AnimationType::Run, "run", 25, 58},
    }};
    static const Animation& animationFor(AnimationType type);

    // When a "Walk" request becomes "Right" (else "Left"): where the target lies.
    enum class WalkRight { TargetAbove, TargetBelow, TargetLeft, TargetRight };
    // One drawn direction: facing values above `above` up to `upTo` (row 1 takes the rest),
    // the atlas number, horizontal mirroring and the shift of a mirrored clip.
    struct Direction {
        double above;
        double upTo;
        int atlas;
        bool mirrored;
        float x_adj;
        WalkRight walkRight;
    };
    // Index 1..8; 0 is unused.
    static constexpr std::array<Direction, 9> dir_to_ani_map{{
        {0, 0, 0, false, 0, WalkRight::TargetAbove},
        {337, 22, 3, true, 260, WalkRight::TargetAbove},   // left (wraps through 0)
        {22, 67, 2, true, 270, WalkRight::TargetAbove},    // up-left
        {67, 112, 1, false, 0, WalkRight::TargetRight},    // up
        {112, 157, 2, false, 0, WalkRight::TargetBelow},   // up-right
        {157, 202, 3, false, 0, WalkRight::TargetBelow},   // right
        {202, 247, 4, false, 0, WalkRight::TargetBelow},   // down-right
        {247, 292, 5, false, 0, WalkRight::TargetLeft},    // down
        {292, 337, 4, true, 270, WalkRight::TargetAbove},  // down-left
    }};

    // Where the ball lies relative to the figure for each direction index, at scale 1.
    using FootOffsets = std::array<engine::Point, 9>;
    static constexpr FootOffsets ballToRotationRight{{{0, 0},
                                                      {-22, 12},
                                                      {-22, -3},
                                                      {18, -18},
                                                      {33, -2},
                                                      {32, 11},
                                                      {21, 25},
                                                      {0, 29},
                                                      {-10, 28}}};
    static constexpr FootOffsets ballToRotationLeft{{{0, 0},
                                                     {-42, -1},
                                                     {-34, -23},
                                                     {-8, -41},
                                                     {51, -29},
                                                     {52, -5},
                                                     {43, 32},
                                                     {12, 47},
                                                     {-33, 32}}};
    // The table chosen by the latest pass start of any figure; the ball and the match read it.
    static inline FootOffsets ballToRotation = ballToRotationLeft;

    // Largest random turn, in degrees, of a defender's target.
    static constexpr int MAX_INNER_PLAYER_DEVIATION = 20;
    // Side-step clips move only on these frames.
    static constexpr int WALK_FIRST_FRAME = 2;
    static constexpr int WALK_LAST_FRAME = 13;
    // A pass clip hands the ball over on the first frame after this one.
    static constexpr int PASS_RELEASE_AFTER_FRAME = 6;
    // The defenders' run loop: frames RUN_LOOP_START up to, not including, RUN_LOOP_END.
    static constexpr int RUN_LOOP_START = 30;
    static constexpr int RUN_LOOP_END = 58;
    static constexpr int MAX_ANGER = 50;

    // Class-wide state back to program start (a new Main).
    static void reset() { ballToRotation = ballToRotationLeft; }
    // Direction index 1..8 of a facing value in degrees (1 when no row holds it).
    static int directionIndex(double a);
    // The Walk request of a direction index resolved to Left or Right.
    static AnimationType walkSide(int direction, engine::Point position, engine::Point target);

    // The description record: type, scale, id, isPlayer, angle, maxAngle (a is kept here).
    explicit Player(Record data);
    ~Player() override;

    void init();
    void setStartPosition();
    using engine::DisplayObject::setPosition;
    // With a point: stand there; without: the record's angle = angle, on the drill circle.
    void setPosition(double angle, std::optional<engine::Point> point = std::nullopt);
    void gotoCorner(int corner, bool instant = false);
    void resetMe();
    // Facing `a` = the angle from `from` to `to` (degrees) + 180; the clip follows later.
    void orientToTarget(engine::Point from, engine::Point to);
    void showIndicator(const engine::TexturePtr& texture);
    void hideIndicator();
    void showCircle(const engine::TexturePtr& texture);
    void hideCircle();
    void gotBall();
    // A walk along the drill circle; refused unless standing, passing or the user's figure.
    void move(std::optional<double> angle = std::nullopt,
              std::optional<double> radius = std::nullopt);
    void gotoPoint(engine::Point target);
    void tryPlayerMove(engine::Point point, bool limited = true);
    // The step in degrees, kept 30 degrees clear of the neighbour it approaches.
    double limitMove(double step) const;
    void doMove();
    void update();
    void addAnger(int amount);
    void setPlayerToFollow(const PlayerPtr& p);
    void setAnimation(AnimationType type);

    // What a figure shows, as one number for the replay: the animation type's place in
    // animationData and the drawn direction (1..8).
    static int clipId(AnimationType type, int direction);
    int shownClip() const { return clipId(animationType, currentRotation); }
    // The frames of a clip of clipId (placeholders when the art is missing, none for a
    // number that is no clip); the figure's own clip and state are left alone.
    std::vector<engine::TexturePtr> framesOfClip(int clip);
    // A clip's mirroring and offset for a drawn direction, so the figure's centre stays put.
    void placeClip(engine::MovieClip& clip, int direction) const;
    // The one way the figure changes what it does; entering a state plays its clip: standing
    // the idle one, walking the side-step, a pass a pass clip (drawn to one side at random).
    void setState(PlayerState next);
    // The same for a defender: following runs, waiting stands on the clip's frame.
    void setInnerState(InnerState next);
    void pause();
    void unpause();
    // Cancels the clip, the markers and the fade, and lets go of other figures.
    void disposeMe();

    bool isOut() const;         // a team figure
    bool isUserFigure() const;  // the record's isPlayer
    int id() const;
    double angle() const;  // the record's base angle on the drill circle
    double maxAngle() const;
    double scale() const;
    double facing() const;     // the record's a
    int getDirection() const;  // direction index of the facing

    Record data;
    engine::Point startPosition;
    PlayerState state = PlayerState::Wait;
    bool haveBall = false;
    bool hadBall = false;
    int gotBallTime = 0;
    int waitForPass = 0;
    int minWait = 30;
    double speed = 0;
    double dirAngle = 0;
    double vx = 0, vy = 0;
    int myCorner = 0;
    int oldCorner = 0;
    double minDistToInPlayer = 0;
    AnimationType animationType = AnimationType::Idle;
    engine::MovieClipPtr animation_mc;
    int animation = 1;
    int atlasMod = 0;
    engine::ImagePtr indicator;
    engine::ImagePtr circle;
    PassTargetPtr passTo;
    bool paused = false;

    // Defender steering.
    struct Action {
        std::weak_ptr<Player> p;
        InnerState type;
    };
    InnerState innerState = InnerState::Follow;
    int inSpeed = 90;
    int targetInSpeed = 90;
    int waitCnt = 0;
    int anger = 0;
    int reactionCnt = 0;
    std::optional<Action> action;
    std::optional<int> inDir;
    std::weak_ptr<Player> playerToFollow;

  private:
    // The circle shown last and its fade, kept for the next show.
    engine::ImagePtr shownCircle_;
    engine::TweenPtr circleFade_;
    static Game* game();
    static int clockMs();
    engine::Point centre() const;
    // Plans a walk to target with the given top speed; shared by move and gotoPoint.
    void planWalk(engine::Point target, double maxSpeed);
    void arrived();
    void doAction();
    void stepWalk();
    void stepPass();
    void startPass();
    void steerDefender();
    // The figure's clip of an animation on a sheet, at its first frame and playing.
    engine::MovieClipPtr clipFor(AnimationType type, int atlas);
    std::vector<engine::TexturePtr> framesOf(const Animation& info, int atlas);
    void releaseClip();
    void reportMissing(const std::string& what);

    // Missing art already reported, so a figure logs each gap once.
    std::set<std::string> reportedMissing_;
    // The clips built so far by animation and sheet, with the sheet they were built from.
    std::map<int, std::pair<const engine::TextureAtlas*, engine::MovieClipPtr>> clips_;
};

}  // namespace training

/*
 * Runs one figure: an outer one that walks and passes, or a defender that chases. Each update()
 * advances the current walk or pass by the frame its clip shows, then checks the timers that start
 * the next one. A walk goes from Moving to DoMove to Wait, a pass from Wait to Kick and back to
 * Wait; defenders switch between Follow and Wait of their own. Facing is kept in the record and
 * read when a clip is chosen, so orientToTarget has to run before setState or setAnimation. Clock,
 * centre and neighbours come from Game::_instance, with fallbacks when there is no match.
 */
#include "training/game/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Juggler.h"
#include "engine/anim/Transitions.h"
#include "engine/platform/Log.h"
#include "training/Assets.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/Utils.h"
#include "training/game/Ball.h"
#include "training/game/Game.h"

namespace training {

namespace {

constexpr double kCircleFadeSeconds = 0.3;
// Speed per walking frame is the distance divided by this: 250 units give 5, under 200 the minimum
// 4 holds, and the two maxima cap walks beyond 300 and 350. A maximum must not drop below the
// minimum, or std::clamp is undefined.
constexpr double kWalkSpeedDivisor = 50;
constexpr double kMinWalkSpeed = 4;
constexpr double kMoveMaxSpeed = 6;
constexpr double kGotoPointMaxSpeed = 7;
// In degrees round the drill's centre, not in pitch units.
constexpr double kNeighbourClearance = 30;
// The draw has to exceed this to choose Follow; a draw of 0.4 or less chooses Wait.
constexpr double kFollowChance = 0.4;
constexpr double kWaitChancePerFrame = 0.01;
constexpr int kFollowFramesBeforeWait = 50;
constexpr double kDefenderReach = 0.9;
constexpr float kFallbackRadius = 240;

// Angles and lengths in double: the points are float, and the angles meet whole degrees in
// comparisons.
double degrees(double dx, double dy) {
    // The result lies between -180 and 180. Since y grows downward, 90 degrees is straight below.
    return std::atan2(dy, dx) * Utils::radToDegrees;
}

double degreesFrom(engine::Point from, engine::Point to) {
    return degrees(static_cast<double>(to.x) - from.x, static_cast<double>(to.y) - from.y);
}

double distanceBetween(engine::Point a, engine::Point b) {
    return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

// With the centre at (400, 300), radius 240 and 90 degrees the point is (400, 540).
engine::Point onCircle(engine::Point centre, double radius, double angleDegrees) {
    const double r = angleDegrees * Utils::degreesToRad;
    return {static_cast<float>(centre.x + radius * std::cos(r)),
            static_cast<float>(centre.y + radius * std::sin(r))};
}

// The figure's clips and fades run on the match's juggler; its markers lie on its layers.
engine::Juggler* juggler() {
    // Can be null when neither a match nor Main exists, so callers test it.
    if (Game::_instance != nullptr) return &Game::_instance->scope().juggler();
    return Main::_instance ? &Main::_instance->juggler() : nullptr;
}

void place(const engine::DisplayObjectPtr& item, int layer) {
    if (Game::_instance != nullptr) {
        Game::_instance->scope().add(item, layer);
    } else {
        RenderEngine::addItem(item, layer);
    }
}

}  // namespace

// ---- class-wide tables ------------------------------------------------------------------

const char* nameOf(PlayerState state) {
    switch (state) {
        case PlayerState::Wait:
            return "wait";
        case PlayerState::Moving:
            return "moving";
        case PlayerState::DoMove:
            return "doMove";
        case PlayerState::Kick:
            return "kick";
    }
    return "";
}

const char* nameOf(InnerState state) {
    return state == InnerState::Follow ? "follow" : "wait";
}

const char* nameOf(AnimationType type) {
    // Walk is named here because it stands for Left or Right and is resolved by walkSide. The
    // other names leave as C strings, so the table's names must be null-terminated.
    return type == AnimationType::Walk ? "Walk" : Player::animationFor(type).name.data();
}

const Player::Animation& Player::animationFor(AnimationType type) {
    for (const auto& a : animationData) {
        if (a.type == type) return a;
    }
    return animationData.front();
}

int Player::directionIndex(double a) {
    // An infinite angle would keep the loops below running forever.
    if (!std::isfinite(a)) return 1;
    while (a > 360) a -= 360;
    while (a < 0) a += 360;
    // A sector leaves out its lower bound and includes its upper one, so an angle on a border
    // belongs to one sector only. Direction 1 is what remains when sectors 2 to 8 do not match.
    for (int k = 2; k <= 8; ++k) {
        if (a > dir_to_ani_map[k].above && a <= dir_to_ani_map[k].upTo) return k;
    }
    return 1;
}

// Chooses the sidestep clip by comparing one coordinate, which one depending on the facing. For
// TargetAbove, a figure at y 300 with a target at y 250 gets Right; equal coordinates give Left.
AnimationType Player::walkSide(int direction, engine::Point position, engine::Point target) {
    const int k = std::clamp(direction, 1, 8);
    bool right = false;
    switch (dir_to_ani_map[k].walkRight) {
        case WalkRight::TargetAbove:
            right = target.y < position.y;
            break;
        case WalkRight::TargetBelow:
            right = target.y > position.y;
            break;
        case WalkRight::TargetLeft:
            right = target.x < position.x;
            break;
        case WalkRight::TargetRight:
            right = target.x > position.x;
            break;
    }
    return right ? AnimationType::Right : AnimationType::Left;
}

// ---- life ---------------------------------------------------------------------------------

Player::Player(Record record) : data(std::move(record)) {
    // The getters call data.value, which throws on anything but an object. This must come before
    // init(), which already reads the type and the angle.
    if (!data.is_object()) data = Record::object();
    setTouchable(false);
    init();
}

Player::~Player() {
    disposeMe();
}

void Player::init() {
    if (isOut()) {
        setPosition(angle());
    } else {
        setStartPosition();
    }
}

// May run more than once, as the destructor calls it again: each step does nothing when its item
// is already gone.
void Player::disposeMe() {
    hideIndicator();
    // Nothing the figure started may outlive it: a circle left in the base layer would keep
    // its fade running against a dead figure.
    hideCircle();
    releaseClip();
    passTo.reset();
    action.reset();
    playerToFollow.reset();
}

// ---- record -------------------------------------------------------------------------------

bool Player::isOut() const {
    // A record without a type therefore makes a defender.
    return data.value("type", std::string()) == "playerOut";
}
bool Player::isUserFigure() const {
    return data.value("isPlayer", false);
}
int Player::id() const {
    return data.value("id", 0);
}
double Player::angle() const {
    return data.value("angle", 0.0);
}
double Player::maxAngle() const {
    return data.value("maxAngle", 0.0);
}
double Player::scale() const {
    return data.value("scale", 1.0);
}
double Player::facing() const {
    return data.value("a", 0.0);
}
int Player::getDirection() const {
    return directionIndex(facing());
}

Game* Player::game() {
    return Game::_instance;
}

int Player::clockMs() {
    // The match's clock, which runs at the game speed.
    if (Game::_instance != nullptr) return static_cast<int>(Game::_instance->matchNow());
    return Main::_instance ? static_cast<int>(Main::_instance->getTimer()) : 0;
}

engine::Point Player::centre() const {
    const Game* g = game();
    return g ? g->startPoint : engine::Point{};
}

// ---- placing ------------------------------------------------------------------------------

void Player::setPosition(double angleDegrees, std::optional<engine::Point> point) {
    if (point) {
        startPosition = *point;
    } else {
        data["angle"] = angleDegrees;
        const double radius = game() ? Game::playRadius : kFallbackRadius;
        startPosition = onCircle(centre(), radius, angleDegrees);
    }
    position = startPosition;
    targetPosition = startPosition;
    orientToTarget(position, centre());
    setAnimation(AnimationType::Idle);
}

void Player::setStartPosition() {
    startPosition = centre();
    position = startPosition;
    targetPosition = startPosition;
    // Defenders use the sheets five further on: atlas 2 is read from sheet 7. It has to be set
    // before setAnimation, which picks the sheet.
    atlasMod = 5;
    setAnimation(AnimationType::Idle);
}

void Player::gotoCorner(int corner, bool instant) {
    const engine::Point target = game() ? game()->getCornerCoordinates(corner) : engine::Point{};
    // myCorner changes when the walk is ordered, oldCorner only on arrival. gotBall relies on the
    // difference to give back the old corner when a walk is cut short.
    myCorner = corner;
    if (instant) {
        setPosition(0, target);
        oldCorner = corner;
        setState(PlayerState::Wait);
    } else {
        gotoPoint(target);
    }
}

// Leaves position and targetPosition alone, so a figure stopped in mid-walk keeps its old target
// until the caller changes it.
void Player::resetMe() {
    orientToTarget(position, centre());
    setState(PlayerState::Wait);
    paused = false;
}

void Player::orientToTarget(engine::Point from, engine::Point to) {
    // The half turn shifts the range to 0 to 360, which directionIndex works in: a target straight
    // to the right is 180, one straight below is 270. Only the record changes; the clip follows at
    // the next setAnimation.
    data["a"] = degreesFrom(from, to) + 180;
}

// ---- markers ------------------------------------------------------------------------------

void Player::showIndicator(const engine::TexturePtr& texture) {
    hideIndicator();
    if (!texture) {
        reportMissing("indicator texture");
        return;
    }
    indicator = std::make_shared<engine::Image>(texture);
    indicator->setTouchable(false);
    place(indicator, RenderEngine::UI);
}

void Player::hideIndicator() {
    if (!indicator) return;
    RenderEngine::removeItem(indicator);
    indicator.reset();
}

void Player::showCircle(const engine::TexturePtr& texture) {
    // Stops a running fade and takes the image off its layer first, since the same image may be
    // put up again below.
    hideCircle();
    if (!texture) {
        reportMissing("circle texture");
        return;
    }
    // The image and its fade of the last show, set up as new: a pass decision shows four.
    if (!shownCircle_ || shownCircle_->texture() != texture) {
        shownCircle_ = std::make_shared<engine::Image>(texture);
    }
    circle = shownCircle_;
    circle->setPosition(0, 0);
    circle->setScale(static_cast<float>(scale()));
    circle->setAlpha(0);
    circle->setTouchable(false);
    if (auto* j = juggler()) {
        j->renewTween(circleFade_, circle, kCircleFadeSeconds, &engine::Transitions::quadOut)
            ->fadeTo(1);
    }
    place(circle, 0);
    engine::Log::trace("show circle");
}

void Player::hideCircle() {
    if (!circle) return;
    // The fade has to stop with the circle, or it would go on changing the alpha of the image that
    // shownCircle_ keeps for the next show.
    if (auto* j = juggler()) j->removeTweens(circle.get());
    RenderEngine::removeItem(circle);
    circle.reset();
    engine::Log::trace("hide circle");
}

// ---- ball ---------------------------------------------------------------------------------

void Player::gotBall() {
    if (state == PlayerState::Moving || state == PlayerState::DoMove) {
        // The ball cuts a walk short (a ball reset, a restart): the spot is where the figure
        // stands, since passes aim at its target, and a corner it never reached is not its own.
        targetPosition = position;
        myCorner = oldCorner;
        orientToTarget(position, centre());
    }
    // Leaving Kick here also replaces a pass clip that is still running. Otherwise stepPass would
    // see haveBall set again and could release the new ball at once.
    if (state != PlayerState::Wait) setState(PlayerState::Wait);
    haveBall = true;
    hadBall = true;
    gotBallTime = clockMs();
    // How many milliseconds the holder keeps the ball at least; update() measures them from
    // gotBallTime.
    waitForPass = static_cast<int>(Utils::randRange(minWait, minWait + 11));
}

// ---- walks --------------------------------------------------------------------------------

void Player::planWalk(engine::Point target, double maxSpeed) {
    targetPosition = target;
    // The facing is taken from the middle of the way, so one clip suits the whole walk.
    orientToTarget({(position.x + target.x) / 2, (position.y + target.y) / 2}, centre());
    dirAngle = degreesFrom(position, target) * Utils::degreesToRad;
    // From (100, 100) to (400, 500) the distance is 500, and 500 / 50 = 10 is capped at 6 for
    // move(). The direction is (0.6, 0.8), so vx is 3.6 and vy 4.8.
    speed =
        std::clamp(distanceBetween(position, target) / kWalkSpeedDivisor, kMinWalkSpeed, maxSpeed);
    vx = std::cos(dirAngle) * speed;
    vy = std::sin(dirAngle) * speed;
    setState(PlayerState::Moving);
    // The start delay counts from gotBallTime, not from this order, so a figure that last got the
    // ball longer ago sets off at the next update.
    waitForPass = static_cast<int>(Utils::randRange(50, 150));
}

void Player::move(std::optional<double> walkAngle, std::optional<double> radius) {
    // Other figures finish the walk they are on; the user's figure may be sent elsewhere in the
    // middle of one.
    if (state != PlayerState::Wait && state != PlayerState::Kick && !isUserFigure()) return;
    double r = Game::playRadius + Utils::randRange(0, Game::playRadiusMaxDeviation);
    if (radius) r = *radius;
    double a;
    if (walkAngle) {
        a = *walkAngle;
    } else {
        double s = Utils::randRange(0, maxAngle());
        const Game* g = game();
        // A holder further left on the screen turns the random step toward smaller angles, any
        // other toward larger ones.
        if (g && g->playerWithBall && g->playerWithBall->position.x < position.x) s = -s;
        // The step starts from the recorded angle, which is not changed here, so repeated random
        // moves stay around the same place and do not drift.
        a = angle() + limitMove(s);
    }
    planWalk(onCircle(centre(), r, a), kMoveMaxSpeed);
}

void Player::gotoPoint(engine::Point target) {
    planWalk(target, kGotoPointMaxSpeed);
}

void Player::tryPlayerMove(engine::Point point, bool limited) {
    const engine::Point c = centre();
    // The point mainly sets the direction; its distance from the centre is pulled into the band of
    // playRadiusMaxDeviation on either side of playRadius.
    const double r = std::clamp<double>(distanceBetween(c, point),
                                        Game::playRadius - Game::playRadiusMaxDeviation,
                                        Game::playRadius + Game::playRadiusMaxDeviation);
    const double t = Utils::positiveAngle(degreesFrom(c, point));
    const double a = angle();
    double s = Utils::shortAngle(t, a);
    if (limited) s = std::min(maxAngle(), s);
    // These two lines give the step its sign, across 0 degrees too. From 350 to 10 with s = 20, t
    // < a makes it -20 and the next line turns it back to 20, ending at 10. From 10 to 350, the
    // first line gives -20 and the second leaves it.
    if (t - a > 180 || t < a) s = -s;
    if (a - t > 180) s = -s;
    if (limited) s = limitMove(s);
    // The new angle becomes the figure's own, so later random moves start from there.
    data["angle"] = Utils::positiveAngle(a + s);
    move(angle(), r);
    if (Game* g = game()) g->repositionPlayers();
}

// Keeps 30 degrees between neighbours, measured between the spots they head for, so two figures
// walking at once do not end up together.
double Player::limitMove(double step) const {
    Game* g = game();
    if (!g) return step;
    // The neighbour the step walks toward: angles grow with the list index.
    const PlayerPtr n = step >= 0 ? g->rightPlayer(*this) : g->leftPlayer(*this);
    if (!n || n.get() == this) return step;
    const double gap = Utils::angleBetweenPoints(g->startPoint, targetPosition, n->targetPosition);
    // With a gap of 50, a step of 40 is cut to 20 and one of -40 to -20. When the gap is below 30
    // the sign flips: a gap of 20 turns a step of 10 into -10, away from the neighbour.
    if (std::fabs(step) + kNeighbourClearance > gap) {
        step = step >= 0 ? gap - kNeighbourClearance : kNeighbourClearance - gap;
    }
    return step;
}

void Player::doMove() {
    setState(PlayerState::DoMove);
}

void Player::arrived() {
    position = targetPosition;
    oldCorner = myCorner;
    Game* g = game();
    const bool holder = g && g->playerWithBall.get() == static_cast<PassTarget*>(this);
    // Everyone but the holder faces the ball. This comes before setState, whose idle clip is
    // chosen by the facing.
    if (g && g->playerWithBall && !holder) {
        orientToTarget(position, g->playerWithBall->position);
    } else {
        orientToTarget(position, centre());
    }
    setState(PlayerState::Wait);
    // Comes last, so the match sees the figure standing, in Wait and on its new corner.
    if (g) g->playerArrived(*this);
}

// ---- the step -----------------------------------------------------------------------------

void Player::update() {
    if (paused) return;
    stepWalk();
    stepPass();
    if (!isOut() && animationType == AnimationType::Run && animation_mc) {
        const int f = animation_mc->currentFrame();
        // The run clip repeats only its middle part. A clip starts at frame 0, so this also jumps
        // over the frames before the loop.
        if (f >= RUN_LOOP_END || f < RUN_LOOP_START) animation_mc->setCurrentFrame(RUN_LOOP_START);
    }
    // Checked after stepWalk, so a walk started here takes its first step in the next update at
    // the earliest.
    if (state == PlayerState::Moving && clockMs() - gotBallTime > waitForPass) doMove();
    if (state == PlayerState::Wait && haveBall && clockMs() - gotBallTime > waitForPass) {
        const Game* g = game();
        const bool mine = g && g->myPlayer.get() == this;
        // The holder's delay being over is not enough: the user's figure also waits until a
        // receiver is selected, the others until the match lets them pass.
        if (mine && !(g && g->selectedPlayer)) return;
        if (!mine && !(g && g->cpuCanPass)) return;
        startPass();
    }
    if (!isOut()) steerDefender();
}

void Player::stepWalk() {
    if (state != PlayerState::DoMove || !animation_mc) return;
    const int f = animation_mc->currentFrame();
    // The figure advances only while the clip shows its moving frames and stands during the
    // others.
    if (f < WALK_FIRST_FRAME || f > WALK_LAST_FRAME) return;
    auto step = [](float& coordinate, float target, double delta) {
        // An axis with no more left than one step lands exactly on the target: with 3 to go and a
        // step of 3.6 it takes 3. That rules out overshooting and lets the exact comparison below
        // succeed. Each axis may finish on its own.
        if (std::fabs(target - coordinate) > std::fabs(delta)) {
            coordinate = static_cast<float>(coordinate + delta);
        } else {
            coordinate = target;
        }
    };
    step(position.x, targetPosition.x, vx);
    step(position.y, targetPosition.y, vy);
    if (position == targetPosition) arrived();
}

void Player::stepPass() {
    // Goes by the clip and not by the state, because a walk ordered during the pass already turns
    // Kick into Moving.
    const bool passing =
        animationType == AnimationType::RightPass || animationType == AnimationType::LeftPass;
    if (!passing || !animation_mc) return;
    const int f = animation_mc->currentFrame();
    const int last = animation_mc->numFrames() - 1;
    // A clip too short for the release frame still lets the ball go before it ends.
    if ((f > PASS_RELEASE_AFTER_FRAME || f == last) && haveBall) {
        // Cleared first, so the later frames of the clip do not release the ball a second time.
        haveBall = false;
        Game* g = game();
        // The receiver is looked up again, as the choice made in startPass may no longer hold by
        // the release frame.
        passTo = g ? g->getFreePlayer(*this, true) : nullptr;
        if (passTo) {
            orientToTarget(position, passTo->position);
            g->passBall(passTo);
        } else {
            engine::Log::trace("Player " + std::to_string(id()) + ": no receiver at the release");
        }
    }
    if (f == last) {
        // A walk ordered while the clip ran still starts: dropping it would leave the figure
        // standing off its target spot, where the ball is aimed and the decision pause is not
        // offered.
        if (state == PlayerState::Kick) {
            setState(PlayerState::Wait);
        } else {
            setAnimation(AnimationType::Idle);
        }
    }
}

void Player::startPass() {
    Game* g = game();
    passTo = g ? g->getFreePlayer(*this, false) : nullptr;
    // Without a receiver nothing changes: the figure stays in Wait with the ball, and update()
    // tries again on the next frame.
    if (!passTo) return;
    orientToTarget(position, passTo->position);
    setState(PlayerState::Kick);
    // Read only after setState, which picks the foot's table and, through setAnimation, the
    // current direction. The offset is scaled like the figure: at (300, 200) with scale 0.5, an
    // offset of (10, 20) puts the ball at (305, 210).
    const engine::Point foot = ballToRotation[currentRotation];
    const auto s = static_cast<float>(scale());
    if (g->ball) g->ball->prepareForKick({position.x + foot.x * s, position.y + foot.y * s});
}

// ---- defenders ----------------------------------------------------------------------------

void Player::addAnger(int amount) {
    anger = std::clamp(anger + amount, 0, MAX_ANGER);
}

// Only notes the order; steerDefender carries it out after the reaction countdown of 10 to 30
// updates. A new call replaces a waiting order and restarts the count.
void Player::setPlayerToFollow(const PlayerPtr& p) {
    action = Action{p, Utils::random() > kFollowChance ? InnerState::Follow : InnerState::Wait};
    reactionCnt = static_cast<int>(Utils::randRange(10, 30));
}

void Player::steerDefender() {
    if (reactionCnt > 0) {
        --reactionCnt;
        if (reactionCnt == 0) {
            doAction();
            return;
        }
    }
    if (innerState == InnerState::Follow) {
        // Eases the divisor toward its goal: with a goal of 80, 270 becomes 251 and then 233.
        // Cutting off the fraction lets a falling value reach the goal, as 80.9 becomes 80.
        inSpeed = static_cast<int>(inSpeed + (targetInSpeed - inSpeed) / 10.0);
        // At least 1, so there is no division by zero, and a step covers at most the whole way
        // left.
        const double divisor = std::max(1, inSpeed);
        position.x = static_cast<float>(position.x + (targetPosition.x - position.x) / divisor);
        position.y = static_cast<float>(position.y + (targetPosition.y - position.y) / divisor);
        const std::optional<int> before = inDir;
        orientToTarget(position, targetPosition);
        inDir = getDirection();
        // setAnimation starts the clip over, so it is called only when the direction changes; on
        // every frame it would hold the run at its beginning.
        if (inDir != before) setAnimation(AnimationType::Run);
        // waitCnt counts up while following and down while waiting. After more than 50 frames each
        // further one has a small chance to end the chase.
        ++waitCnt;
        if (waitCnt > kFollowFramesBeforeWait && Utils::random() < kWaitChancePerFrame) {
            if (action) action->type = InnerState::Wait;
            doAction();
        }
    } else {
        orientToTarget(position, targetPosition);
        setAnimation(AnimationType::Idle);
        --waitCnt;
        if (waitCnt <= 0) {
            orientToTarget(position, targetPosition);
            // Stored before the run clip starts, so the next frame does not start it again for the
            // same direction.
            inDir = getDirection();
            setInnerState(InnerState::Follow);
        }
    }
}

void Player::doAction() {
    if (!action) return;
    if (action->type == InnerState::Follow) {
        // A chase begins slowly, since this is the divisor; steerDefender then lowers it toward
        // targetInSpeed.
        inSpeed = 270;
        waitCnt = 0;
        targetInSpeed = 90 - static_cast<int>(Utils::randRange(0, 20)) - anger;
        setInnerState(InnerState::Follow);
    } else {
        setInnerState(InnerState::Wait);
        waitCnt = static_cast<int>(Utils::randRange(20, 45));
    }
    const PlayerPtr p = action->p.lock();
    playerToFollow = p;
    // The followed figure may be gone. The new mode then still applies, but the old target spot
    // stays.
    if (!p) return;
    const engine::Point c = centre();
    const double dx = std::trunc(static_cast<double>(c.x) - p->targetPosition.x);
    const double dy = std::trunc(static_cast<double>(c.y) - p->targetPosition.y);
    // A random turn to either side keeps the defender from heading exactly for the line to the
    // figure.
    const double turn =
        Utils::randRange(0, 2 * MAX_INNER_PLAYER_DEVIATION) - MAX_INNER_PLAYER_DEVIATION;
    const double t = (degrees(dx, dy) + turn) * Utils::degreesToRad;
    const double length = std::hypot(dx, dy);
    const double qx = c.x + length * std::cos(t), qy = c.y + length * std::sin(t);
    const double ex = std::trunc(c.x - qx), ey = std::trunc(c.y - qy);
    // Two reversals cancel out, so the spot lies on the figure's side, at 0.9 of its distance.
    // With the centre at (400, 300), the figure heading for (640, 300) and no turn, dx is -240, qx
    // is 160, ex is 240 and the target is (616, 300).
    targetPosition = {static_cast<float>(c.x + kDefenderReach * ex),
                      static_cast<float>(c.y + kDefenderReach * ey)};
}

// ---- states ---------------------------------------------------------------------------------

void Player::setState(PlayerState next) {
    state = next;
    switch (next) {
        case PlayerState::Wait:
            setAnimation(AnimationType::Idle);
            break;
        case PlayerState::Moving:
            // The walk waits for its start.
            break;
        case PlayerState::DoMove:
            setAnimation(AnimationType::Walk);
            break;
        case PlayerState::Kick:
            // The foot the pass is played with; the ball and the match read its offsets.
            if (Utils::random() > 0.5) {
                ballToRotation = ballToRotationLeft;
                setAnimation(AnimationType::LeftPass);
            } else {
                ballToRotation = ballToRotationRight;
                setAnimation(AnimationType::RightPass);
            }
            break;
    }
}

void Player::setInnerState(InnerState next) {
    innerState = next;
    if (next == InnerState::Follow) {
        setAnimation(AnimationType::Run);
    } else if (animation_mc) {
        animation_mc->pause();
    }
}

// ---- clips --------------------------------------------------------------------------------

void Player::setAnimation(AnimationType type) {
    // A frozen figure keeps its clip, and animationType and currentRotation with it, whatever
    // state is set meanwhile.
    if (paused) return;
    const int k = getDirection();
    // Walk is resolved to a side before it is stored, so checks on animationType look for Left and
    // Right.
    animationType = type == AnimationType::Walk ? walkSide(k, position, targetPosition) : type;
    // The old clip leaves before clipFor runs, because the cache may hand back that same clip,
    // which would then be added twice.
    releaseClip();
    currentRotation = k;
    animation = dir_to_ani_map[k].atlas;

    animation_mc = clipFor(animationType, animation);
    placeClip(*animation_mc, k);
    addChild(animation_mc);
    if (auto* j = juggler()) j->add(animation_mc);
}

engine::MovieClipPtr Player::clipFor(AnimationType type, int atlas) {
    // One clip per animation and sheet, built on its first use and started over on each
    // later one, so changing animation allocates nothing once each has been seen.
    // A clip built before its sheet was loaded (placeholders) is built again once it is.
    const int sheet = atlas + atlasMod;
    const auto index = static_cast<std::size_t>(sheet);
    const engine::TextureAtlas* from =
        index < Assets::playerAtlases.size() ? Assets::playerAtlases[index].get() : nullptr;
    // The key is unique while sheet numbers stay below 32: type 2 on sheet 7 gives 71.
    auto& [builtFrom, clip] = clips_[static_cast<int>(type) * 32 + sheet];
    if (!clip || builtFrom != from) {
        const Animation& info = animationFor(type);
        clip = std::make_shared<engine::MovieClip>(framesOf(info, atlas), info.fps);
        clip->setTouchable(false);
        builtFrom = from;
    }
    clip->setCurrentFrame(0);
    clip->play();
    return clip;
}

void Player::placeClip(engine::MovieClip& clip, int direction) const {
    const auto& d = dir_to_ani_map[static_cast<std::size_t>(std::clamp(direction, 1, 8))];
    const auto s = static_cast<float>(scale());
    // Mirrored directions reuse the other side's frames with a negative x scale, and x_adj moves
    // the flipped image back over the figure. With width() 100, x_adj 90 and a scale of 0.5, x is
    // -50 + 45 = -5.
    clip.setScaleX(d.mirrored ? -s : s);
    clip.setScaleY(s);
    const float shift = d.mirrored ? d.x_adj * s : 0;
    clip.setPosition(-clip.width() / 2 + shift, -clip.height() / 2);
}

// Packs an animation's place in the table and a direction into one number, which framesOfClip
// takes apart. With nine directions in the table, place 2 and direction 3 give 21, and 21 / 9 and
// 21 % 9 give them back. A type without an entry gives -1.
int Player::clipId(AnimationType type, int direction) {
    for (std::size_t i = 0; i < animationData.size(); ++i) {
        if (animationData[i].type == type) {
            return static_cast<int>(i) * static_cast<int>(dir_to_ani_map.size()) + direction;
        }
    }
    return -1;
}

std::vector<engine::TexturePtr> Player::framesOfClip(int clip) {
    const int directions = static_cast<int>(dir_to_ani_map.size());
    const int type = clip / directions, k = clip % directions;
    // Direction 0 is not a real one, so numbers that leave no remainder give an empty list, as do
    // those outside the table.
    if (clip < 0 || type >= static_cast<int>(animationData.size()) || k < 1) return {};
    return framesOf(animationData[static_cast<std::size_t>(type)],
                    dir_to_ani_map[static_cast<std::size_t>(k)].atlas);
}

std::vector<engine::TexturePtr> Player::framesOf(const Animation& info, int atlas) {
    const int atlasNumber = atlas + atlasMod;
    // The prefix carries the atlas number without atlasMod, so a defender's atlas 2 looks for
    // "Player_02_" in sheet 7. Defenders have no animation name in it and draw the same frames for
    // each type.
    const std::string prefix = (isOut() ? std::string(info.name) : std::string()) + "Player_0" +
                               std::to_string(atlas) + "_";
    std::vector<engine::TexturePtr> frames;
    const auto& atlases = Assets::playerAtlases;
    const auto index = static_cast<std::size_t>(atlasNumber);
    if (index < atlases.size() && atlases[index]) {
        frames = atlases[index]->getTextures(prefix);
        if (frames.empty()) {
            reportMissing("frames " + prefix + " in player atlas " + std::to_string(atlasNumber));
        }
    } else {
        reportMissing("player atlas " + std::to_string(atlasNumber));
    }
    // Empty frames keep the clip's length, so the steps that wait for a certain frame, such as the
    // release of a pass, have frames to count.
    if (frames.empty()) frames.assign(static_cast<std::size_t>(info.placeholderFrames), nullptr);
    return frames;
}

void Player::releaseClip() {
    if (!animation_mc) return;
    removeChild(animation_mc);
    if (auto* j = juggler()) j->remove(animation_mc);
    // Drops only this reference; clips_ still holds the clip for its next use.
    animation_mc.reset();
}

void Player::reportMissing(const std::string& what) {
    // Each message appears once per figure, as the same gap would otherwise be logged at every
    // change of clip.
    if (!reportedMissing_.insert(what).second) return;
    engine::Log::warning("Player " + std::to_string(id()) + ": missing " + what +
                         "; showing nothing");
}

// ---- pausing ------------------------------------------------------------------------------

void Player::pause() {
    if (animation_mc) animation_mc->pause();
    paused = true;
}

void Player::unpause() {
    // Has to come first, because setAnimation does nothing while the figure is paused.
    paused = false;
    // A walk stopped while frozen would step on the spot: standing figures stand.
    const bool sideStep =
        animationType == AnimationType::Left || animationType == AnimationType::Right;
    if (state == PlayerState::Wait && sideStep) {
        setAnimation(AnimationType::Idle);
        return;
    }
    // An idle clip stays on its frame until the next change of animation.
    if (animation_mc && animationType != AnimationType::Idle) animation_mc->play();
}

}  // namespace training

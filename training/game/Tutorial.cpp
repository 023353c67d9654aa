/*
 * Runs a guided lesson on top of a match: it poses three figures and a defender, lays texts, a
 * spotlight and buttons over the pitch, and moves through numbered steps as taps and arrivals come
 * in. setUp places the figures and starts a timer; a second later startTutorial builds the display
 * that the steps then change. progress_ holds the current step and setStep changes it, so what a
 * step shows or starts hangs there. tutorialClick, playerArrived and the next-session button drive
 * it on. endTutorial gives back the match settings the lesson changed, such as the defender's
 * speed and the clock.
 */
#include "training/game/Tutorial.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "training/Achievements.h"
#include "training/Assets.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/controls/Spotlight.h"
#include "training/game/LessonHost.h"
#include "training/game/Player.h"

namespace training {

using engine::Point;
using engine::Tween;

// setStep uses the step's number as the row index, so the rows must stay in the order of the step
// values. The last field says whether the spotlight is visible during that step.
const std::array<Tutorial::Step, 7> Tutorial::tutorialData = {{
    {"TRAINING", "Welcome to Tamsinor.\nTap to continue.", true},
    {"TRAINING", "This is you!\nTap to continue.", true},
    {"TRAINING", "This is your opponent.\nTap to continue.", true},
    {"RECEIVING", "Tap on the best position for\nreceiving the ball!", false},
    {"YES!", "Best position", false},
    {"PASSING", "Tap on the best player to pass:", true},
    {"YES!", "Best Pass\nTap to continue.", false},
}};

namespace {

constexpr const char* kFont = "BorisBlackBloxx";
constexpr float kSpotWidth = 160, kSpotHeight = 200;
// Every spot on a figure sits a little right of and above its feet, over its body.
constexpr float kSpotDx = 5, kSpotDy = -30;
// Far off the pitch: spots that point at nothing yet are put here.
constexpr Point kParked{-1000, -1000};
constexpr float kFieldHeight = 250;

Point onFigure(const Player& p) {
    return {p.position.x + kSpotDx, p.position.y + kSpotDy};
}

double distance(Point a, Point b) {
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

// Moves target and position by the same amount, so the way the figure still has to go stays as it
// was.
void shift(Player& p, float dx, float dy) {
    p.position = {p.position.x + dx, p.position.y + dy};
    p.targetPosition = {p.targetPosition.x + dx, p.targetPosition.y + dy};
}

}  // namespace

// Only stores what it is given; nothing is placed before setUp and nothing is shown before
// startTutorial.
Tutorial::Tutorial(LessonHost& host, Record matchRecord)
    : host_(host),
      record_(std::move(matchRecord)),
      scope_(&host.matchScope(), ScreenScope::Placement::Underneath) {}

Tutorial::~Tutorial() = default;

// Reads the record anew on each call. A missing value, a non-integer such as 4.0 or "4", or
// another number gives the receiving lesson, with a warning each time.
int Tutorial::lessonStart() const {
    const auto it = record_.is_object() ? record_.find("tutorialStart") : record_.end();
    if (it != record_.end() && it->is_number_integer()) {
        const int start = it->get<int>();
        if (start == RECEIVING || start == PASSING) return start;
    }
    engine::Log::warning(
        "lesson: tutorialStart missing or not -1 or 4, starting the receiving lesson");
    return RECEIVING;
}

float Tutorial::pixelsPerUnit() {
    const double scale = Main::_instance->scale();
    // The fallback of 1 keeps surfaceSize from dividing by zero.
    return static_cast<float>(scale > 0 ? scale : 1);
}

Point Tutorial::surfaceSize() {
    // The canvas is as wide as the device and as tall as the device shows.
    const auto& platform = Main::_instance->platform();
    // Device pixels become canvas units: a surface 1280 pixels wide at scale 2 is 640 units wide.
    return {static_cast<float>(platform.surfaceWidth()) / pixelsPerUnit(),
            static_cast<float>(platform.surfaceHeight()) / pixelsPerUnit()};
}

// Where a tap is judged. It lies 50 above the place bestPositionWalk sends the figure to, so the
// two points must not be swapped.
Point Tutorial::bestPositionTap() const {
    const Point cone = host_.cone(1);
    return {cone.x, cone.y + 50};
}

Point Tutorial::bestPositionWalk() const {
    const Point cone = host_.cone(1);
    return {cone.x, cone.y + 100};
}

// --- Set-up and start ---------------------------------------------------------------------

void Tutorial::setUp() {
    const auto& team = host_.team();
    const auto& defenders = host_.defenders();
    if (team.size() != 3 || defenders.size() != 1) {
        engine::Log::warning("lesson: made for 3 figures and 1 defender, got " +
                             std::to_string(team.size()) + " and " +
                             std::to_string(defenders.size()));
    }
    // The lesson kind decides the two later angles, who holds the ball and whether the defender
    // may move.
    const bool passing = lessonStart() == PASSING;
    // Start angles 0, 120 and 240, each turned back by the lesson's offset.
    const double offsets[3] = {125, passing ? 165.0 : 75.0, passing ? 195.0 : 105.0};
    // The receiving lesson puts the figures at -125, 45 (120 - 75) and 135 (240 - 105) degrees;
    // the passing lesson at -125, -45 (120 - 165) and 45 (240 - 195).
    for (std::size_t i = 0; i < 3 && i < team.size(); ++i) {
        team[i]->setPosition(static_cast<double>(i) * 120.0 - offsets[i]);
    }
    Player& defender = *defenders[0];
    if (passing) {
        shift(defender, 0, -113);
        defender.setPlayerToFollow(team[1]);
        // Stays paused until endTutorial, so the defender keeps its place while the user picks a
        // pass.
        defender.pause();
    } else {
        defender.setPlayerToFollow(team[0]);
    }
    shift(defender, -33, 0);

    // The defender follows the same figure that gets the ball: the second one for passing, the
    // first for receiving.
    host_.giveBall(team[passing ? 1 : 0]);
    host_.setGuided(true);
    startId_ = scope_.setTimeout(
        [this] {
            startId_ = engine::Timers::kNone;
            startTutorial();
        },
        1000);
}

// The width of 1 is only a start value; layOutPanel must run afterwards to give the field its real
// width. Text is centred in a box 250 high, so a field at y 80 shows its text around y 205, and
// the header at y -20 around y 105.
engine::TextFieldPtr Tutorial::makeField(float size, float y) {
    auto field = std::make_shared<engine::TextField>(1, kFieldHeight, "", kFont, size, 0xFFFFFF);
    field->setHAlign(engine::HAlign::Center);
    field->setVAlign(engine::VAlign::Center);
    field->setTouchable(false);
    field->setY(y);
    return field;
}

// Fits the panel to the visible width. It runs at the start and after each resize, and skips
// whatever has not been built.
void Tutorial::layOutPanel() {
    const auto& v = Main::_instance->viewport();
    const auto left = static_cast<float>(v.visibleX), width = static_cast<float>(v.visibleWidth);
    if (tutorialBg) {
        if (const auto& t = tutorialBg->texture(); t && t->width() > 0 && t->height() > 0) {
            tutorialBg->setScaleX(width / t->width());
            // The background reaches from the top down to 350 above the drill centre. With the
            // centre at y 480 and a texture 65 high the scale is (480 - 350) / 65 = 2. A centre
            // higher than 350 gives 0 instead of a negative, flipped scale.
            tutorialBg->setScaleY(std::max(0.0f, host_.drillCentre().y - 350) / t->height());
        }
        tutorialBg->setPosition(left, 0);
    }
    for (const auto& field : {tutorialTb, tutorialHeaderTb}) {
        if (!field) continue;
        field->setBoxSize(width, kFieldHeight);
        field->setX(left);
    }
}

void Tutorial::surfaceResized(Point by) {
    if (!spotlight) return;  // not begun: it lays itself out when it begins
    const Point surface = surfaceSize();
    spotlight->resize(surface.x, surface.y, pixelsPerUnit(), by);
    // hitSpot tests these stored centres, so they must move along with the spots drawn by the
    // spotlight.
    for (auto& p : spotPos) p = {p.x + by.x, p.y + by.y};
    layOutPanel();
    if (nextSessionBtn) nextSessionBtn->setPosition(Main::_instance->centreX(), surface.y - 65);
    if (playGameBtn) playGameBtn->setPosition(Main::_instance->centreX(), host_.drillCentre().y);
    if (yellowArrow) yellowArrow->setPosition(yellowArrow->x() + by.x, yellowArrow->y() + by.y);
}

// Builds the display first and enters a step last, because the steps write into the text fields
// and the spotlight made here.
void Tutorial::startTutorial() {
    // Leaving before the lesson began: it does not begin under the leave delay.
    if (host_.leaving()) return;
    host_.pause(PauseFlag::Tutorial);

    const Point surface = surfaceSize();
    spotlight = std::make_shared<Spotlight>(surface.x, surface.y, pixelsPerUnit());
    spotlight->create(0.4f, 0x000000);
    scope_.add(spotlight, RenderEngine::UI, 0);

    tutorialBg = std::make_shared<engine::Image>(Assets::getTextureByName("greenbg"));
    if (!tutorialBg->texture())
        engine::Log::warning("lesson: no \"greenbg\" texture; the texts stand on the pitch");
    tutorialBg->setTouchable(false);
    scope_.add(tutorialBg, RenderEngine::UI, 1);

    tutorialTb = makeField(32, 80);
    scope_.add(tutorialTb, RenderEngine::UI, 2);
    tutorialHeaderTb = makeField(46, -20);
    tutorialHeaderTb->setText("TRAINING");
    scope_.add(tutorialHeaderTb, RenderEngine::UI, 3);
    layOutPanel();

    host_.defenders()[0]->inSpeed = LESSON_IN_SPEED;

    // Only the spotlight and the message fade in; the header and the background are there at once.
    spotlight->setAlpha(0);
    tutorialTb->setAlpha(0);
    scope_.tween(spotlight, 0.6)->animate(Tween::Prop::Alpha, 1);
    scope_.tween(tutorialTb, 0.6)->animate(Tween::Prop::Alpha, 1);

    // Goes to the spotlight directly, not through placeSpot, so spotPos is not touched; a step
    // that needs a spot for hit tests must place it first.
    for (int i = 0; i < Spotlight::SPOT_COUNT; ++i) spotlight->updateSpot(i, kParked.x, kParked.y);

    // The receiving lesson starts one step on from the present one, while the passing lesson skips
    // straight to ChoosePass and then reports the ball as received.
    if (lessonStart() == RECEIVING) {
        showNextTutorialPart();
    } else {
        goToPassing();
        host_.ballReceived();
    }
}

// --- Steps --------------------------------------------------------------------------------

void Tutorial::showTexts(const std::string& header, const std::string& message) {
    if (tutorialHeaderTb) tutorialHeaderTb->setText(header);
    if (tutorialTb) tutorialTb->setText(message);
}

// Stores the spot as well as drawing it, so what is lit and what hitSpot accepts stay the same.
void Tutorial::placeSpot(int index, Point centre, Point size) {
    spotPos[static_cast<std::size_t>(index)] = centre;
    spotSize[static_cast<std::size_t>(index)] = size;
    if (spotlight) spotlight->updateSpot(index, centre.x, centre.y, size.x, size.y);
}

// Relies on the step values being consecutive and in lesson order.
void Tutorial::showNextTutorialPart() {
    setStep(static_cast<LessonStep>(static_cast<int>(progress_) + 1));
}

// Sets progress_ first, then the row's texts and spotlight, then does the step's own work. Steps
// with an empty case have nothing beyond their texts.
void Tutorial::setStep(LessonStep next) {
    progress_ = next;
    const auto index = static_cast<std::size_t>(next);
    // A step without a row keeps the present texts and spotlight unless its case below changes
    // them.
    if (next != LessonStep::Waiting && index < tutorialData.size()) {
        const Step& s = tutorialData[index];
        showTexts(s.header, s.message);
        if (spotlight) spotlight->setVisible(s.spotlight);
    }

    const Player& me = host_.userFigure();
    switch (next) {
        case LessonStep::You:
            placeSpot(0, onFigure(me), {kSpotWidth, kSpotHeight});
            break;
        case LessonStep::Opponent:
            placeSpot(0, onFigure(*host_.defenders()[0]), {kSpotWidth, kSpotHeight});
            break;
        case LessonStep::FindPosition:
            // Over the place the user is to find, shown again once the ball has come.
            placeSpot(0, {me.position.x, me.position.y - 280}, {200, 310});
            // Zero means that no right tap has been made yet; tutorialClick raises it to ignore
            // further taps while the figure walks.
            progressCnt = 0;
            break;
        case LessonStep::PositionFound: {
            // The match runs on from here so that the ball can be played to the user. The holder's
            // minWait goes from its default of 30 to 50.
            host_.resume(false);
            Player& holder = *host_.team()[0];
            holder.minWait = 50;
            holder.gotBall();
            host_.stopBallSpin();
            break;
        }
        case LessonStep::ChoosePass: {
            const auto ring = Assets::getTextureByName("playerCircle");
            for (const auto& o : host_.team()) {
                if (o.get() == &me) continue;
                o->showCircle(ring);
                // The match draws nothing while paused: the ring is placed here.
                if (o->circle) {
                    // The figure's position is the middle of the ring, so half the ring's size is
                    // taken off to get its corner.
                    o->circle->setPosition(o->position.x - o->circle->width() / 2,
                                           o->position.y - o->circle->height() / 2);
                }
            }
            break;
        }
        case LessonStep::Done:
            // These texts are set by hand, in place of a table row. Completion is reported as soon
            // as this step is shown, so it counts even if the button is not pressed.
            playGameBtn =
                makeButton("Play the Game", Main::_instance->centreX(), host_.drillCentre().y);
            scope_.listen(playGameBtn, ButtonEvent::TouchDown, [this] { playGamePressed(); });
            showTexts("REMEMBER:", "Pass to the player with more space");
            reportCompleted();
            break;
        case LessonStep::Waiting:
        case LessonStep::Welcome:
        case LessonStep::PassChosen:
            break;
    }
}

ButtonPtr Tutorial::makeButton(const std::string& label, float x, float y) {
    auto b = std::make_shared<Button>(Assets::getTextureByName("buttonNormal"),
                                      Assets::getTextureByName("buttonOver"), label);
    b->setPosition(x, y);
    scope_.add(b, RenderEngine::UI, 1);
    return b;
}

// Pauses nothing itself. The button is hidden but kept after its press, so its presence also stops
// the summing-up from being built twice.
void Tutorial::pauseTutorial() {
    // The ball has reached the user's new place: the receiving lesson's summing-up.
    if (progress_ != LessonStep::PositionFound || nextSessionBtn) return;
    if (spotlight) spotlight->setVisible(true);
    // 65 above the bottom of the screen, not below the canvas's bottom line moved by
    // additionalY: that grows faster than the screen and would cut the button off on a 16:9
    // phone.
    nextSessionBtn = makeButton("NEXT SESSION", Main::_instance->centreX(), surfaceSize().y - 65);
    scope_.listen(nextSessionBtn, ButtonEvent::TouchDown, [this] { nextSessionPressed(); });
    showTexts("REMEMBER:", "Create a clear passline and space");
    yellowArrow = std::make_shared<engine::Image>(Assets::getTextureByName("yellowarrowa"));
    yellowArrow->setTouchable(false);
    yellowArrow->setPosition(240, host_.drillCentre().y - 240 + 40);
    scope_.add(yellowArrow, RenderEngine::UI, 1);
}

void Tutorial::nextSessionPressed() {
    // One press: the button goes deaf with its first.
    if (progress_ == LessonStep::PositionFound) goToPassing();
}

// Reached from the button or directly from startTutorial, where neither the button nor the arrow
// exists, hence the null checks.
void Tutorial::goToPassing() {
    // Spot 0 is the right answer and spot 1 the wrong one; tutorialClick tests them by these
    // indices.
    placeSpot(0, onFigure(*host_.team()[2]), {kSpotWidth, kSpotHeight});
    placeSpot(1, onFigure(*host_.team()[0]), {kSpotWidth, kSpotHeight});
    if (nextSessionBtn) {
        nextSessionBtn->deafen(ButtonEvent::TouchDown);
        nextSessionBtn->setVisible(false);
    }
    if (yellowArrow) yellowArrow->setVisible(false);
    setStep(LessonStep::ChoosePass);
}

// Tests a box around the spot's centre, edges excluded: a 160 by 200 spot at (300, 400) takes a
// tap at (379, 499) but not one at (380, 400). A negative index becomes a huge one in the cast and
// is refused.
bool Tutorial::hitSpot(Point p, int index) const {
    const auto i = static_cast<std::size_t>(index);
    if (i >= spotPos.size()) return false;
    return std::fabs(p.x - spotPos[i].x) < spotSize[i].x / 2 &&
           std::fabs(p.y - spotPos[i].y) < spotSize[i].y / 2;
}

// Answers true for the right tap of a question and for taps once the lesson is done. Taps that
// only turn the page, miss or come at the wrong time answer false.
bool Tutorial::tutorialClick(Point p) {
    // The match is being left: the lesson stands as it is.
    if (host_.leaving()) return false;
    switch (progress_) {
        case LessonStep::Waiting:
            // Before the lesson starts, a tap has nothing to teach.
            return false;
        case LessonStep::Welcome:
        case LessonStep::You:
        case LessonStep::Opponent:
            showNextTutorialPart();
            return false;
        case LessonStep::FindPosition:
            if (progressCnt > 0) return false;
            // A tap exactly BEST_POSITION_REACH away still counts as right. After a wrong one the
            // step stays open for another try.
            if (distance(p, bestPositionTap()) > BEST_POSITION_REACH) {
                showTexts("NO!", "Try again:");
                return false;
            }
            showTexts("YES!", "Best position");
            // The step does not change here: it waits for playerArrived, while the match runs so
            // that the figure can walk.
            host_.liftClock(true);
            host_.resume(true);
            host_.stopBallSpin();
            ++progressCnt;
            return true;
        case LessonStep::PositionFound:
            return false;
        case LessonStep::ChoosePass:
            // The wrong spot is tested first, so a tap where both boxes overlap counts as wrong. A
            // tap outside both changes nothing.
            if (hitSpot(p, 1)) {
                showTexts("NO!", "Try again:");
                return false;
            }
            if (!hitSpot(p, 0)) return false;
            host_.pause(PauseFlag::SelectPlayer);
            // This and the defender's pause last until endTutorial undoes them.
            host_.setCpuCanPass(false);
            host_.defenders()[0]->pause();
            showNextTutorialPart();
            return true;
        case LessonStep::PassChosen:
            setStep(LessonStep::Done);
            return false;
        case LessonStep::Done:
            return true;
    }
    return true;
}

// The flag lets the event go out once per lesson, however often the last step is entered.
void Tutorial::reportCompleted() {
    if (completed_) return;
    completed_ = true;
    host_.announce(Achievements::gameEvent({GameEventType::FirstGame}));
}

void Tutorial::playGamePressed() {
    if (playGameBtn) playGameBtn->deafen(ButtonEvent::TouchDown);
    // Leaving already (the back button): that choice stands.
    if (host_.leaving()) return;
    host_.leave(Outcome::Play);
}

// The third figure walks during this step too, sent by lessonMove, so the arriving figure is
// compared by address and only the user's own moves the lesson on.
void Tutorial::playerArrived(const Player& p) {
    if (progress_ == LessonStep::FindPosition && &p == &host_.userFigure()) {
        showNextTutorialPart();
    }
}

// The tapped point is ignored: each accepted tap leads to the same place, so the rest of the
// lesson starts from a known position.
void Tutorial::lessonMove(Point) {
    Player& me = host_.userFigure();
    const Point spot = bestPositionWalk();
    me.tryPlayerMove(spot, false);
    // Must follow tryPlayerMove, so that the target ends up as exactly this spot whatever that
    // call has set.
    me.targetPosition = spot;
    // The bottom-right cone.
    const Point cone = host_.cone(2);
    host_.team()[2]->gotoPoint({cone.x - 20, cone.y - 50});
}

// Takes back the settings made in setUp, startTutorial and tutorialClick, so that the match can
// carry on under its normal rules.
void Tutorial::endTutorial() {
    host_.setCpuCanPass(true);
    Player& defender = *host_.defenders()[0];
    defender.inSpeed = MATCH_IN_SPEED;
    host_.setGuided(false);
    defender.unpause();
    host_.liftClock(false);
    // The buttons and the arrow go too: a match that carries on has no lesson to go on with.
    scope_.end();
}

}  // namespace training

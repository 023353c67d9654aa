#include "training/game/Tutorial.h"

#include <cmath>

#include "engine/anim/Juggler.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "training/Achievements.h"
#include "training/Assets.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/controls/FootballTimer.h"
#include "training/controls/Spotlight.h"
#include "training/game/Game.h"
#include "training/game/Player.h"

namespace training {

using engine::Point;
using engine::Tween;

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
constexpr Point kParked{-1000, -1000};

Point onFigure(const Player& p) {
    return {p.position.x + kSpotDx, p.position.y + kSpotDy};
}

double distance(Point a, Point b) {
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

void shift(Player& p, float dx, float dy) {
    p.position = {p.position.x + dx, p.position.y + dy};
    p.targetPosition = {p.targetPosition.x + dx, p.targetPosition.y + dy};
}

}  // namespace

Tutorial::Tutorial(Game& game)
    : game_(game), scope_(&game.scope(), ScreenScope::Placement::Underneath) {}

Tutorial::~Tutorial() = default;

int Tutorial::lessonStart() const {
    const auto it = game_.data.find("tutorialStart");
    if (it != game_.data.end() && it->is_number_integer()) {
        const int start = it->get<int>();
        if (start == RECEIVING || start == PASSING) return start;
    }
    engine::Log::trace(
        "lesson: tutorialStart missing or not -1 or 4, starting the receiving lesson");
    return RECEIVING;
}

float Tutorial::pixelsPerUnit() {
    const double scale = Main::_instance->scale();
    return static_cast<float>(scale > 0 ? scale : 1);
}

Point Tutorial::surfaceSize() {
    // The canvas is as wide as the device and as tall as the device shows.
    const auto& platform = Main::_instance->platform();
    return {static_cast<float>(platform.surfaceWidth()) / pixelsPerUnit(),
            static_cast<float>(platform.surfaceHeight()) / pixelsPerUnit()};
}

Point Tutorial::bestPositionTap() const {
    const auto& cone = game_.cones[1];
    return {cone->x(), cone->y() + 50};
}

Point Tutorial::bestPositionWalk() const {
    const auto& cone = game_.cones[1];
    return {cone->x(), cone->y() + 100};
}

// --- Set-up and start ---------------------------------------------------------------------

void Tutorial::setUp() {
    auto& g = game_;
    if (g.numOutPlayers != 3 || g.numInPlayers != 1) {
        engine::Log::trace("lesson: made for 3 figures and 1 defender, got " +
                           std::to_string(g.numOutPlayers) + " and " +
                           std::to_string(g.numInPlayers));
    }
    const bool passing = lessonStart() == PASSING;
    // Start angles 0, 120 and 240, each turned back by the lesson's offset.
    const double offsets[3] = {125, passing ? 165.0 : 75.0, passing ? 195.0 : 105.0};
    for (int i = 0; i < 3 && i < static_cast<int>(g.outPlayers.size()); ++i) {
        g.outPlayers[i]->setPosition(i * 120.0 - offsets[i]);
    }
    Player& defender = *g.inPlayers[0];
    if (passing) {
        shift(defender, 0, -113);
        defender.setPlayerToFollow(g.outPlayers[1]);
        defender.pause();
    } else {
        defender.setPlayerToFollow(g.outPlayers[0]);
    }
    shift(defender, -33, 0);

    g.setBallInPlayer(g.outPlayers[passing ? 1 : 0], true);
    g.hasTutorial = true;
    startId_ = scope_.setTimeout(
        [this] {
            startId_ = engine::Timers::kNone;
            startTutorial();
        },
        1000);
}

engine::TextFieldPtr Tutorial::makeField(float size, float y) {
    // Across the visible canvas.
    const auto& v = Main::_instance->viewport();
    auto field = std::make_shared<engine::TextField>(static_cast<float>(v.visibleWidth), 250, "",
                                                     kFont, size, 0xFFFFFF);
    field->setHAlign(engine::HAlign::Center);
    field->setVAlign(engine::VAlign::Center);
    field->setTouchable(false);
    field->setPosition(static_cast<float>(v.visibleX), y);
    return field;
}

void Tutorial::startTutorial() {
    // Leaving before the lesson began: it does not begin under the leave delay.
    if (game_.leaving_) return;
    auto& g = game_;
    g.pauseGame("tutorial");
    g.tutorialProgress = lessonStart();

    const Point surface = surfaceSize();
    spotlight = std::make_shared<Spotlight>(surface.x, surface.y, pixelsPerUnit());
    spotlight->create(0.4f, 0x000000);
    scope_.add(spotlight, RenderEngine::UI, 0);

    // The panel behind the texts, across the visible canvas down to 350 above the drill.
    const auto& v = Main::_instance->viewport();
    tutorialBg = std::make_shared<engine::Image>(Assets::getTextureByName("greenbg"));
    if (const auto& t = tutorialBg->texture(); t && t->width() > 0 && t->height() > 0) {
        tutorialBg->setScaleX(static_cast<float>(v.visibleWidth) / t->width());
        tutorialBg->setScaleY(std::max(0.0f, g.startPoint.y - 350) / t->height());
    } else {
        engine::Log::trace("lesson: no \"greenbg\" texture; the texts stand on the pitch");
    }
    tutorialBg->setTouchable(false);
    tutorialBg->setPosition(static_cast<float>(v.visibleX), 0);
    scope_.add(tutorialBg, RenderEngine::UI, 1);

    tutorialTb = makeField(32, 80);
    scope_.add(tutorialTb, RenderEngine::UI, 2);
    tutorialHeaderTb = makeField(46, -20);
    tutorialHeaderTb->setText("TRAINING");
    scope_.add(tutorialHeaderTb, RenderEngine::UI, 3);

    g.inPlayers[0]->inSpeed = LESSON_IN_SPEED;

    spotlight->setAlpha(0);
    tutorialTb->setAlpha(0);
    scope_.tween(spotlight, 0.6)->animate(Tween::Prop::Alpha, 1);
    scope_.tween(tutorialTb, 0.6)->animate(Tween::Prop::Alpha, 1);

    for (int i = 0; i < Spotlight::SPOT_COUNT; ++i) spotlight->updateSpot(i, kParked.x, kParked.y);

    if (g.tutorialProgress == RECEIVING) {
        showNextTutorialPart();
    } else {
        nextSessionPressed();
        g.ballReceived();
    }
}

// --- Steps --------------------------------------------------------------------------------

void Tutorial::showTexts(const std::string& header, const std::string& message) {
    if (tutorialHeaderTb) tutorialHeaderTb->setText(header);
    if (tutorialTb) tutorialTb->setText(message);
}

void Tutorial::placeSpot(int index, Point centre, Point size) {
    spotPos[static_cast<std::size_t>(index)] = centre;
    spotSize[static_cast<std::size_t>(index)] = size;
    if (spotlight) spotlight->updateSpot(index, centre.x, centre.y, size.x, size.y);
}

void Tutorial::showNextTutorialPart() {
    auto& g = game_;
    const int step = ++g.tutorialProgress;
    if (step < 0 || step >= static_cast<int>(tutorialData.size())) {
        engine::Log::trace("lesson: no step " + std::to_string(step));
        return;
    }
    const Step& s = tutorialData[static_cast<std::size_t>(step)];
    showTexts(s.header, s.message);
    if (spotlight) spotlight->setVisible(s.spotlight);

    const Player& me = *g.myPlayer;
    switch (step) {
        case 1:
            placeSpot(0, onFigure(me), {kSpotWidth, kSpotHeight});
            break;
        case 2:
            placeSpot(0, onFigure(*g.inPlayers[0]), {kSpotWidth, kSpotHeight});
            break;
        case 3:
            // Over the place the user is to find, shown again once the ball has come.
            placeSpot(0, {me.position.x, me.position.y - 280}, {200, 310});
            progressCnt = 0;
            break;
        case 4: {
            g.unpauseGame();
            Player& holder = *g.outPlayers[0];
            holder.minWait = 50;
            holder.gotBall();
            g.stopBallSpin();
            break;
        }
        case 5: {
            const auto ring = Assets::getTextureByName("playerCircle");
            for (const auto& o : g.outPlayers) {
                if (o == g.myPlayer) continue;
                o->showCircle(ring);
                // The match draws nothing while paused: the ring is placed here.
                if (o->circle) {
                    o->circle->setPosition(o->position.x - o->circle->width() / 2,
                                           o->position.y - o->circle->height() / 2);
                }
            }
            break;
        }
        default:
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

void Tutorial::pauseTutorial() {
    auto& g = game_;
    // The ball has reached the user's new place: the receiving lesson's summing-up.
    if (g.tutorialProgress != 4 || nextSessionBtn) return;
    if (spotlight) spotlight->setVisible(true);
    // 65 above the bottom of the screen, not below the canvas's bottom line moved by
    // additionalY: that grows faster than the screen and would cut the button off on a 16:9
    // phone.
    nextSessionBtn = makeButton("NEXT SESSION", Main::_instance->centreX(), surfaceSize().y - 65);
    scope_.listen(nextSessionBtn, "touchDown", [this](engine::Event&) { nextSessionPressed(); });
    showTexts("REMEMBER:", "Create a clear passline and space");
    yellowArrow = std::make_shared<engine::Image>(Assets::getTextureByName("yellowarrowa"));
    yellowArrow->setTouchable(false);
    yellowArrow->setPosition(240, g.startPoint.y - 240 + 40);
    scope_.add(yellowArrow, RenderEngine::UI, 1);
}

void Tutorial::nextSessionPressed() {
    auto& g = game_;
    // One press: the button goes deaf with its first.
    if (g.tutorialProgress != 4) return;
    placeSpot(0, onFigure(*g.outPlayers[2]), {kSpotWidth, kSpotHeight});
    placeSpot(1, onFigure(*g.outPlayers[0]), {kSpotWidth, kSpotHeight});
    if (nextSessionBtn) {
        nextSessionBtn->removeEventListeners("touchDown");
        nextSessionBtn->setVisible(false);
    }
    if (yellowArrow) yellowArrow->setVisible(false);
    showNextTutorialPart();
}

bool Tutorial::hitSpot(Point p, int index) const {
    const auto i = static_cast<std::size_t>(index);
    if (i >= spotPos.size()) return false;
    return std::fabs(p.x - spotPos[i].x) < spotSize[i].x / 2 &&
           std::fabs(p.y - spotPos[i].y) < spotSize[i].y / 2;
}

bool Tutorial::tutorialClick(Point p) {
    auto& g = game_;
    // The match is being left: the lesson stands as it is.
    if (g.leaving_) return false;
    switch (g.tutorialProgress) {
        case -1:
            // Before the lesson starts, a tap has nothing to teach.
            return false;
        case 0:
        case 1:
        case 2:
            showNextTutorialPart();
            return false;
        case 3:
            if (progressCnt > 0) return false;
            if (distance(p, bestPositionTap()) > BEST_POSITION_REACH) {
                showTexts("NO!", "Try again:");
                return false;
            }
            showTexts("YES!", "Best position");
            if (g.timer) g.timer->setY(50);
            g.unpauseGame(true);
            g.stopBallSpin();
            ++progressCnt;
            return true;
        case 4:
            return false;
        case 5:
            if (hitSpot(p, 1)) {
                showTexts("NO!", "Try again:");
                return false;
            }
            if (!hitSpot(p, 0)) return false;
            g.pauseGame("selectPlayer");
            g.cpuCanPass = false;
            g.inPlayers[0]->pause();
            showNextTutorialPart();
            return true;
        case 6:
            playGameBtn = makeButton("Play the Game", Main::_instance->centreX(), g.startPoint.y);
            scope_.listen(playGameBtn, "touchDown", [this](engine::Event&) { playGamePressed(); });
            showTexts("REMEMBER:", "Pass to the player with more space");
            g.tutorialProgress = FINAL_STEP;
            reportCompleted();
            return false;
        default:
            return true;
    }
}

void Tutorial::reportCompleted() {
    if (completed_) return;
    completed_ = true;
    game_.showAchievement(Achievements::gameEvent({"firstGame"}));
}

void Tutorial::playGamePressed() {
    auto& g = game_;
    if (playGameBtn) playGameBtn->removeEventListeners("touchDown");
    // Leaving already (the back button): that choice stands.
    if (g.leaving_) return;
    g.exitFlag = Outcome::Play;
    g.leavePressed();
}

void Tutorial::playerArrived(const Player& p) {
    if (game_.tutorialProgress == 3 && &p == game_.myPlayer.get()) showNextTutorialPart();
}

void Tutorial::lessonMove(Point) {
    auto& g = game_;
    const Point spot = bestPositionWalk();
    g.myPlayer->tryPlayerMove(spot, false);
    g.myPlayer->targetPosition = spot;
    // The match holds its cones clockwise from the top left: the bottom-right one is third.
    const auto& cone = g.cones[2];
    g.outPlayers[2]->gotoPoint({cone->x() - 20, cone->y() - 50});
}

void Tutorial::endTutorial() {
    auto& g = game_;
    g.cpuCanPass = true;
    g.inPlayers[0]->inSpeed = MATCH_IN_SPEED;
    g.hasTutorial = false;
    g.isTutorial = false;
    g.inPlayers[0]->unpause();
    if (g.timer) g.timer->setY(70);
    // The buttons and the arrow go too: a match that carries on has no lesson to go on with.
    scope_.end();
}

// --- The driver's view ------------------------------------------------------------------------

nlohmann::json Tutorial::dumpState() const {
    if (!tutorialTb || !tutorialHeaderTb) return nullptr;
    return {{"progress", game_.tutorialProgress},
            {"header", tutorialHeaderTb->text()},
            {"message", tutorialTb->text()}};
}

}  // namespace training

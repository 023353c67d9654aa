#include "training/game/Game.h"

#include <cmath>

#include "engine/anim/Juggler.h"
#include "engine/events/TouchEvent.h"
#include "engine/platform/Log.h"
#include "training/Achievements.h"
#include "training/Assets.h"
#include "training/FXSounds.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/SaveLoadGame.h"
#include "training/analytics/Analytics.h"
#include "training/controls/AchievementItem.h"
#include "training/controls/FootballTimer.h"
#include "training/controls/GameOverScreen.h"
#include "training/effects/Confetti.h"
#include "training/game/Ball.h"
#include "training/game/MatchShift.h"
#include "training/game/Player.h"

namespace training {

using engine::Tween;

namespace {

// A match record from outside (a menu, the driver) is checked once; anything else plays the
// nearest sound setting and says so in the trace log.
int countFrom(const Record& record, const char* key, int fallback, int a, int b) {
    const auto it = record.is_object() ? record.find(key) : record.end();
    if (it != record.end() && it->is_number_integer()) {
        const int v = it->get<int>();
        if (v == a || v == b) return v;
    }
    engine::Log::trace(std::string("match: ") + key + " missing or not " + std::to_string(a) +
                       " or " + std::to_string(b) + ", using " + std::to_string(fallback));
    return fallback;
}

}  // namespace

Game::Game() : Screen(ScreenId::Game) {
    _instance = this;
}

Game::~Game() {
    dispose();
    releaseFigures();
}

void Game::reset() {
    _instance = nullptr;
    numGames = 0;
}

double Game::now() const {
    return Main::_instance != nullptr ? Main::_instance->getTimer() : 0;
}

engine::TweenPtr Game::tween(const engine::DisplayObjectPtr& target, double seconds,
                             engine::Transition transition) {
    return scope().tween(target, seconds, transition);
}

Player* Game::asPlayer(const PassTargetPtr& t) {
    return dynamic_cast<Player*>(t.get());
}

PlayerPtr Game::asPlayerPtr(const PassTargetPtr& t) {
    return std::dynamic_pointer_cast<Player>(t);
}

PassTargetPtr Game::makePhantom(engine::Point at) {
    auto phantom = std::make_shared<PassTarget>();
    phantom->position = at;
    phantom->targetPosition = at;
    phantom->currentRotation = 1;
    emptyPlayer = phantom;
    return phantom;
}

// --- Opening and building -----------------------------------------------------------------

void Game::init(const Record& record) {
    data = record.is_object() ? record : Record::object();
    if (Main::_instance->notMovedTb) {
        // Only three-figure Blitz writes the idle count; elsewhere the field stays empty.
        Main::_instance->notMovedTb->setText("");
        Main::_instance->notMovedTb->setVisible(true);
    }
    // The running score is the match's to show.
    if (Main::_instance->score_tb) Main::_instance->score_tb->setVisible(true);
    if (data.value("tutorial", 0) == 1) isTutorial = true;
    if (!Assets::gameAssetsLoaded) {
        // The indicator first: a catalogue that finishes at once then hides it again.
        Main::_instance->showLoading();
        Assets::loadGameAssets();
    } else {
        gameAssetsReady();
    }
}

void Game::surfaceResized() {
    // Before the pitch is built there is nothing to move: it is laid out for the new size.
    if (background && !disposed_) followResize(*this);
}

std::shared_ptr<ButtonBase> Game::firstButton() const {
    return gameOverScreen ? gameOverScreen->playAgainBtn : nullptr;
}

void Game::assetsLoaded() {
    if (disposed_ || background) return;
    if (isTutorial) {
        scope().clear(buildId);
        buildId = scope().setTimeout(
            [this] {
                buildId = engine::Timers::kNone;
                gameAssetsReady();
            },
            1000);
    } else {
        gameAssetsReady();
    }
}

void Game::gameAssetsReady() {
    if (disposed_ || background) return;
    Main::_instance->hideLoading();
    numOutPlayers = countFrom(data, "outPlayers", 3, 3, 5);
    numInPlayers = countFrom(data, "inPlayers", 1, 1, 2);
    if (!data.contains("mode") || !data["mode"].is_string()) {
        engine::Log::trace("match: no mode given, playing 3v1");
        data["mode"] = "3v1";
    }
    const std::string mode = data["mode"];
    objectScale = MatchRules::objectScaleFor(numOutPlayers);
    gameType = MatchRules::gameTypeOf(mode);
    anglePerPlayer = 360.0 / numOutPlayers;
    userIndex = MatchRules::userIndexFor(gameType, numOutPlayers);
    // A deflection left over from an earlier match would switch off Blitz steals here.
    Ball::reflected = false;

    lessonDrill = isTutorial;
    startPoint = drillCentreNow(lessonDrill);

    background = std::make_shared<engine::Image>(Assets::getTextureByName("field"));
    background->setPosition(0, 0);
    scope().add(background, 0);

    const auto coneTexture = Assets::getTextureByName("cone");
    for (auto& cone : cones) {
        cone = std::make_shared<engine::Image>(coneTexture);
        cone->setTouchable(false);
    }
    const float w = cones[0]->width(), h = cones[0]->height();
    const auto s = static_cast<float>(objectScale);
    const auto spots = MatchRules::conePositions(startPoint, w, h, w * s, h * s);
    for (std::size_t i = 0; i < cones.size(); ++i) {
        cones[i]->setPosition(spots[i].x, spots[i].y);
        cones[i]->setScale(s);
        scope().add(cones[i], 0);
    }

    gameOverCircle = std::make_shared<engine::Image>(Assets::getTextureByName("gameOverCircle"));
    gameOverCircle->setPosition(300, 300);
    gameOverCircle->setVisible(false);
    gameOverCircle->setTouchable(false);
    scope().add(gameOverCircle, 0);

    buildFigures();

    frameListener_ =
        scope().listen(*Main::_instance, Main::ENTER_FRAME, [this](engine::Event&) { update(); });
    scope().listen(background, engine::TouchEvent::TOUCH,
                   [this](engine::Event& e) { onTouchEvent(static_cast<engine::TouchEvent&>(e)); });

    addScore(0);

    backBtn = std::make_shared<Button>(Assets::getTextureByName("pauseButtonNormal"),
                                       Assets::getTextureByName("pauseButtonOver"));
    backBtn->setScale(0.7f);
    backBtn->setPosition(Main::_instance->topRightX(*backBtn), -100);
    scope().listen(backBtn, "touchDown", [this](engine::Event&) { leavePressed(); });
    scope().add(backBtn, RenderEngine::UI);

    timer = std::make_shared<FootballTimer>(scope().sharedJuggler());
    timer->setPosition(Main::_instance->centreX() - 64, 70);
    timer->setAlpha(0);
    timer->setTouchable(false);
    scope().add(timer, RenderEngine::UI);

    const auto pointerFrames = Assets::getTexturesByName("pointer");
    if (pointerFrames.empty()) {
        engine::Log::trace("match: no \"pointer\" frames; taps are not marked");
    } else {
        pointer = std::make_shared<engine::MovieClip>(pointerFrames, 30);
        pointer->setLoop(false);
        pointer->setVisible(false);
        pointer->setTouchable(false);
        pointer->stop();
        scope().add(pointer, 0);
        scope().juggler().add(pointer);
    }

    ++numGames;
    gameStartTime = now();
    showBackButton();
    if (isBlitz()) addTimer();
    Analytics::trackEvent("start", {{"gameMode", mode}});

    if (isTutorial) {
        setUpLesson();
    } else {
        if (numOutPlayers == 3) {
            const int corners[3] = {1, 2, 4};
            for (int i = 0; i < 3; ++i) outPlayers[i]->gotoCorner(corners[i], true);
        }
        setBallInPlayer(outPlayers[userIndex + 1]);
    }
    render();
}

void Game::buildFigures() {
    for (int i = 0; i < numOutPlayers; ++i) {
        auto p = std::make_shared<Player>(Record{{"scale", objectScale},
                                                 {"type", "playerOut"},
                                                 {"isPlayer", i == userIndex},
                                                 {"id", i},
                                                 {"angle", i * anglePerPlayer},
                                                 {"maxAngle", anglePerPlayer / 2.5}});
        scope().add(p, RenderEngine::ITEMS);
        outPlayers.push_back(p);
    }
    myPlayer = outPlayers[userIndex];
    myPlayer->showIndicator(Assets::getTextureByName("indicator"));

    for (int i = 0; i < numInPlayers; ++i) {
        auto p = std::make_shared<Player>(
            Record{{"scale", objectScale}, {"type", "playerIn"}, {"id", i}});
        scope().add(p, RenderEngine::ITEMS);
        p->inSpeed = 90 + 90 * i;
        inPlayers.push_back(p);
    }

    ball = std::make_shared<Ball>(Record{{"scale", objectScale}});
    // Taps on the ball are taps on the pitch.
    ball->setTouchable(false);
    scope().add(ball, RenderEngine::ITEMS);
}

// --- Drill square ------------------------------------------------------------------------

engine::Point Game::getCornerCoordinates(int corner) const {
    return MatchRules::cornerCoordinates(startPoint, corner);
}

int Game::getCorner(engine::Point p) const {
    return MatchRules::quadrant(startPoint, p);
}

Game::AdjacentCorners Game::getAdjacentCorners(int corner) {
    return MatchRules::adjacentCorners(corner);
}

bool Game::isFreeCorner(int corner, const Player* p) const {
    for (const auto& o : outPlayers) {
        if (o.get() != p && o->myCorner == corner) return false;
    }
    return true;
}

bool Game::movePlayerToCorner(int corner, Player& p) {
    const auto adjacent = getAdjacentCorners(p.myCorner);
    if ((corner != adjacent.previous && corner != adjacent.next) || !isFreeCorner(corner, &p)) {
        return false;
    }
    p.gotoCorner(corner);
    return true;
}

PassTargetPtr Game::getNearestPlayerToPosition(engine::Point t, const Player* excluded) {
    const engine::Point from = excluded != nullptr ? excluded->targetPosition : t;
    auto phantom = makePhantom(MatchRules::phantomBeyond(from, t));
    std::vector<engine::Point> targets;
    std::optional<std::size_t> skip;
    for (std::size_t i = 0; i < outPlayers.size(); ++i) {
        targets.push_back(outPlayers[i]->targetPosition);
        if (outPlayers[i].get() == excluded) skip = i;
    }
    const double reach = hasTutorial ? MatchRules::TUTORIAL_TAP_REACH : MatchRules::TAP_REACH;
    const auto chosen = MatchRules::nearestWithin(targets, skip, t, reach);
    if (chosen) return outPlayers[*chosen];
    return phantom;
}

std::vector<engine::Point> Game::defenderPositions() const {
    std::vector<engine::Point> positions;
    for (const auto& d : inPlayers) positions.push_back(d->position);
    return positions;
}

double Game::getNearestDistance(engine::Point s) const {
    if (!playerWithBall) return MatchRules::OPEN_LINE;
    return MatchRules::passLineClearance(playerWithBall->position, s, defenderPositions());
}

// --- The ball, pausing ---------------------------------------------------------------------

void Game::setBallInPlayer(const PlayerPtr& p, bool lesson, bool restart) {
    FXSounds::doPlay("whistleSnd", 0, 0, 0.5);
    // One figure holds the ball: a holder frozen by the end of a match must not pass on
    // after a restart.
    for (const auto& o : outPlayers) {
        if (o != p) o->haveBall = false;
    }
    playerWithBall = p;
    p->minWait = lesson ? 1000000 : 50;
    p->gotBall();
    const engine::Point foot = Player::ballToRotation[p->currentRotation];
    ball->setPosition(engine::Point{p->position.x + foot.x, p->position.y + foot.y});
    if (!lesson && !restart) movePlayers();
}

void Game::pauseGame(const std::string& flag) {
    paused = true;
    pauseFlag = flag;
    for (const auto& p : outPlayers) p->pause();
    for (const auto& p : inPlayers) p->pause();
    ball->pause();
    engine::Log::trace("pause game " + flag);
    if (flag == "exit") return;
    if (flag == "tutorial") {
        pauseTutorial();
        return;
    }
    if (!isBlitz() && flag != "gameOver") {
        allowedTime = MatchRules::nextAllowedTime(allowedTime);
        startCountDown(allowedTime);
    }
}

void Game::unpauseGame(bool onlyMine) {
    paused = false;
    decisionRunning = false;
    fadeTimerWidget(0, 0.2);
    if (onlyMine) {
        myPlayer->unpause();
        if (tutorialProgress == 3 && outPlayers.size() > 2) outPlayers[2]->unpause();
        return;
    }
    for (const auto& p : outPlayers) {
        p->unpause();
        p->hideCircle();
    }
    for (const auto& p : inPlayers) p->unpause();
    ball->unpause();
}

void Game::fadeTimerWidget(float alpha, double seconds) {
    if (timer) tween(timer, seconds)->animate(Tween::Prop::Alpha, alpha);
}

void Game::stopBallSpin() {
    if (ball && ball->animation) ball->animation->stop();
}

// --- Restart and leaving ------------------------------------------------------------------

void Game::restartGame() {
    if (disposed_ || !ball) return;
    state = "play";
    allowedTime = startAllowedTime;
    mistakesCnt = 0;
    passCnt = 0;
    ++numGames;
    selectedPlayer = nullptr;
    gameStartTime = now();
    score = 0;
    addScore(0);
    gameOverCircle->setVisible(false);
    // The overlay's own last call brought us here: it keeps itself alive until it returns.
    if (gameOverScreen) {
        RenderEngine::removeItem(gameOverScreen);
        gameOverScreen.reset();
    }
    if (isBlitz() && tfm_timer) tfm_timer->startCountDown(blitzTime);

    scope().clear(resetId);
    resetBall(false);
    // A new match's ball was never kicked: a pass or deflection cut off by the end must not
    // arrive at the new holder (a pass counted before any is played) or be caught at its feet.
    ball->state = "idle";
    unpauseGame();
    stopBallSpin();

    for (int i = 0; i < numOutPlayers; ++i) {
        const auto& p = outPlayers[i];
        if (numOutPlayers == 3) p->gotoCorner(i + 1, true);
        p->resetMe();
        // Five figures stay where they stand, also one that was stopped in mid-walk.
        if (numOutPlayers == 5) p->targetPosition = p->position;
    }
    setBallInPlayer(outPlayers[0], false, true);

    SaveLoadGame::writeParameter("numGames", numGames);
    Analytics::trackEvent("start", {{"gameMode", data.value("mode", std::string())}});
}

void Game::leavePressed() {
    if (leaving_) return;
    leaving_ = true;
    pauseGame("exit");
    FXSounds::doPlay("btnSnd");
    if (frameListener_ != 0) Main::_instance->removeEventListener(frameListener_);
    frameListener_ = 0;
    // The delay ends on the step whose clock reaches it, as a timer set now would; it is
    // watched from the match's juggler, so the screens switch within that step.
    const double leaveAt = Main::_instance->timers().now() + 1000;
    exitId = scope().delayCall(
        [this, leaveAt] {
            if (now() >= leaveAt) exit();
        },
        0);
    exitId->setRepeatCount(0);
    hideBackButton();
}

void Game::exit() {
    if (disposed_) return;
    if (exitId) scope().juggler().remove(exitId);
    exitId.reset();
    finish(exitFlag);
}

void Game::showBackButton() {
    if (backBtn) tween(backBtn, 0.6)->animate(Tween::Prop::Y, 40);
    Main::_instance->showSoundUI(1);
}

void Game::hideBackButton() {
    if (backBtn) tween(backBtn, 0.6)->animate(Tween::Prop::Y, -100);
    Main::_instance->hideSoundUI();
}

void Game::showConfetti() {
    if (disposed_) return;
    if (confetti) {
        confetti->disposeMe();
        RenderEngine::removeItem(confetti);
        confetti.reset();
    }
    // A band as wide as the visible canvas, falling from its top.
    const auto& v = Main::_instance->viewport();
    confetti = std::make_shared<Confetti>(static_cast<unsigned>(v.visibleWidth), 1136,
                                          std::vector<double>{0.8, 0.6, 0.4}, 2, &scope());
    confetti->setPosition(Main::_instance->centreX(), static_cast<float>(v.visibleY));
    confetti->setup(Assets::confettiTexture, Assets::confettiAtlas);
    scope().add(confetti, RenderEngine::TUTORIAL);
    confetti->start();
    scope().clear(confettiId);
    confettiId = scope().setTimeout(
        [this] {
            confettiId = engine::Timers::kNone;
            if (confetti) confetti->stop();
        },
        2000);
}

// --- Disposal -----------------------------------------------------------------------------

void Game::dispose() {
    if (disposed_) return;
    disposed_ = true;
    if (Main::_instance != nullptr) {
        // Texts still rising finish by themselves on the layer, as they would after any match.
        handBackTexts();
        if (Main::_instance->score_tb) Main::_instance->score_tb->setText("");
    }
    Screen::dispose();
    if (_instance == this) _instance = nullptr;
}

void Game::releaseFigures() {
    // Figures name each other as receivers: let go of those before they go.
    for (const auto* list : {&outPlayers, &inPlayers}) {
        for (const auto& p : *list) p->disposeMe();
    }
    if (ball) ball->disposeMe();
    outPlayers.clear();
    inPlayers.clear();
    myPlayer.reset();
    playerWithBall.reset();
    selectedPlayer.reset();
    emptyPlayer.reset();
}

}  // namespace training

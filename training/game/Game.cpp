// The match's life: opening, the drill square's questions, holding, pausing, the end of a
// match, a restart and leaving.
#include "training/game/Game.h"

#include <typeinfo>

#include "engine/anim/Juggler.h"
#include "engine/events/TouchEvent.h"
#include "engine/platform/Log.h"
#include "training/Achievements.h"
#include "training/Assets.h"
#include "training/FXSounds.h"
#include "training/Main.h"
#include "training/SaveLoadGame.h"
#include "training/analytics/Analytics.h"
#include "training/controls/GameOverScreen.h"
#include "training/game/Ball.h"
#include "training/game/MatchShift.h"
#include "training/game/Player.h"
#include "training/game/Tutorial.h"
#include "training/progress/MatchRecorder.h"
#include "training/settings/Settings.h"

namespace training {

Game::Game()
    : Screen(ScreenId::Game), pace(Settings::speed()), setup(*this), clocks(scope()), hud(scope()) {
    _instance = this;
    scope().runOn(&pace);
    pace.drive(scope().sharedJuggler());
    // The match's time runs from here; its frame once the pitch is built.
    if (Main::_instance != nullptr) {
        scope().listen(*Main::_instance, Main::ENTER_FRAME, [this](engine::Event&) {
            pace.advance([this] {
                if (!looping_) return;
                if (state != MatchState::Over) ++playedSteps_;
                update();
            });
        });
    }
}

Game::~Game() {
    dispose();
    releaseFigures();
    scope().runOn(nullptr);
}

void Game::reset() {
    _instance = nullptr;
    numGames = 0;
}

double Game::now() const {
    return pace.now();
}

const DecisionLog& Game::decisionLog() const {
    return feedback.log();
}

Player* Game::asPlayer(const PassTargetPtr& t) {
    return dynamic_cast<Player*>(t.get());
}

PlayerPtr Game::asPlayerPtr(const PassTargetPtr& t) {
    return std::dynamic_pointer_cast<Player>(t);
}

PassTargetPtr Game::makePhantom(engine::Point at) {
    // The last phantom again when nothing else holds it (a pass still aimed at it does).
    auto phantom = emptyPlayer.use_count() == 1 && typeid(*emptyPlayer) == typeid(PassTarget)
                       ? std::move(emptyPlayer)
                       : std::make_shared<PassTarget>();
    phantom->position = at;
    phantom->targetPosition = at;
    phantom->currentRotation = 1;
    emptyPlayer = phantom;
    return phantom;
}

// --- Opening ---------------------------------------------------------------------------------

void Game::init(const Record& record) {
    data = record.is_object() ? record : Record::object();
    hud.open();
    if (data.value("tutorial", 0) == 1) isTutorial = true;
    if (ThresholdTest::isTest(data) && !isTutorial) {
        threshold.emplace(ThresholdTest::testModeOf(data.value("mode", std::string())));
        data["mode"] = threshold->mode();
        exitFlag = Outcome::Progress;
    }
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
    if (!setup.background || disposed_) return;
    const engine::Point before = startPoint;
    followResize(*this);
    if (tutorial) tutorial->surfaceResized({startPoint.x - before.x, startPoint.y - before.y});
}

std::shared_ptr<ButtonBase> Game::firstButton() const {
    return hud.gameOverScreen ? hud.gameOverScreen->playAgainBtn : nullptr;
}

void Game::assetsLoaded() {
    if (disposed_ || setup.background) return;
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
    if (disposed_ || setup.background) return;
    Main::_instance->hideLoading();
    setup.build();
    feedback.attach(
        scope(),
        {outPlayers, inPlayers, ball, myPlayer, startPoint, MatchRules::reach(objectScale),
         isBlitz()},
        [this] { return hasTutorial; }, &pace.afterStep());

    looping_ = true;
    scope().listen(setup.background, engine::TouchEvent::TOUCH,
                   [this](engine::Event& e) { onTouchEvent(static_cast<engine::TouchEvent&>(e)); });
    addScore(0);
    hud.build([this] { leavePressed(); });
    clocks.build();

    // A test is no match: it counts as none started and tells the analytics nothing.
    if (!threshold) ++numGames;
    gameStartTime = now();
    showBackButton();
    if (isBlitz()) addTimer();
    if (threshold) {
        showThresholdProgress();
    } else {
        Analytics::trackEvent("start", {{"gameMode", data.value("mode", std::string())}});
    }

    if (isTutorial) {
        setUpLesson();
    } else {
        setup.placeFormation();
    }
    render();
}

// --- Drill square ----------------------------------------------------------------------------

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
    auto& targets = figureTargets_;
    auto& drawn = figuresDrawn_;
    targets.clear();
    drawn.clear();
    std::optional<std::size_t> skip;
    for (std::size_t i = 0; i < outPlayers.size(); ++i) {
        targets.push_back(outPlayers[i]->targetPosition);
        drawn.push_back({outPlayers[i]->x(), outPlayers[i]->y()});
        if (outPlayers[i].get() == excluded) skip = i;
    }
    const double reach = hasTutorial ? MatchRules::TUTORIAL_TAP_REACH : MatchRules::TAP_REACH;
    const auto chosen = MatchRules::passReceiver(targets, drawn, skip, t, reach);
    if (chosen) return outPlayers[*chosen];
    return phantom;
}

const std::vector<engine::Point>& Game::defenderPositions() const {
    defenderSpots_.clear();
    for (const auto& d : inPlayers) defenderSpots_.push_back(d->position);
    return defenderSpots_;
}

double Game::getNearestDistance(engine::Point s) const {
    if (!playerWithBall) return MatchRules::OPEN_LINE;
    return MatchRules::passLineClearance(playerWithBall->position, s, defenderPositions());
}

// --- The ball, pausing -----------------------------------------------------------------------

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
    feedback.ballArrived(now());
    const engine::Point foot = Player::ballToRotation[p->currentRotation];
    ball->setPosition(engine::Point{p->position.x + foot.x, p->position.y + foot.y});
    if (!lesson && !restart) movePlayers();
}

void Game::pauseGame(PauseFlag flag) {
    paused = true;
    pauseFlag = flag;
    for (const auto& p : outPlayers) p->pause();
    for (const auto& p : inPlayers) p->pause();
    ball->pause();
    if (engine::Log::tracing()) engine::Log::trace(std::string("pause game ") + nameOf(flag));
    if (flag == PauseFlag::Exit) return;
    if (flag == PauseFlag::Tutorial) {
        pauseTutorial();
        return;
    }
    if (!isBlitz() && flag != PauseFlag::GameOver) {
        clocks.nextDecision(threshold ? std::optional(threshold->allowance()) : std::nullopt);
        feedback.decisionOpened(
            flag == PauseFlag::SelectPlayer ? DecisionKind::pass : DecisionKind::position, now());
    }
}

void Game::unpauseGame(bool onlyMine) {
    paused = false;
    clocks.endDecision();
    if (onlyMine) {
        myPlayer->unpause();
        if (tutorialProgress() == LessonStep::FindPosition && outPlayers.size() > 2)
            outPlayers[2]->unpause();
        return;
    }
    for (const auto& p : outPlayers) {
        p->unpause();
        p->hideCircle();
    }
    for (const auto& p : inPlayers) p->unpause();
    ball->unpause();
}

void Game::stopBallSpin() {
    if (ball && ball->animation) ball->animation->stop();
}

// --- The end of a match ----------------------------------------------------------------------

void Game::gameOver(const std::string& reason, const std::string& emotion,
                    std::optional<GameEventType> closingMission) {
    if (threshold) {
        thresholdMistake(reason);
        return;
    }
    state = MatchState::Over;
    pauseGame(PauseFlag::GameOver);
    clocks.decisionRunning = false;
    FXSounds::doPlay("whistleSnd", 0, 0, 0.5);

    // Missions the end itself earns bring their points before the score is taken: the
    // overlay, the best score and the running score all show the same final points.
    if (closingMission) showAchievement(missionEvent({*closingMission}));
    if (isBlitz() && mistakesCnt == 0) showAchievement(missionEvent({GameEventType::NoMistakes}));

    std::string shown = emotion;
    const std::string mode = data.value("mode", std::string("3v1"));
    if (SaveLoadGame::value(mode) < score) {
        SaveLoadGame::writeParameter(mode, score);
        SaveLoadGame::updateTotalScore();
        shown = "congratulations";
    }
    hud.showGameOver(GameOverRecord{reason, score, shown}, feedback.matchEnded(reason, passCnt));
    hideBackButton();
    // Into the history; a new best shows as the overlay's other emotion.
    if (!isTutorial && !hasTutorial)
        MatchRecorder::matchEnded({mode, score, passCnt, reason, shown != emotion},
                                  decisionLog().summary(), numGames, pace.speed());
    // A lesson ended like a match: "PLAY AGAIN" then plays a plain one.
    if (hasTutorial) endTutorial();
    isTutorial = false;
}

void Game::showConfetti() {
    if (!disposed_) hud.showConfetti();
}

// --- Restart and leaving ---------------------------------------------------------------------

void Game::restartGame() {
    // Nor once the back button started the leave: a match nobody plays would be counted and
    // run under the leave delay.
    if (disposed_ || !ball || leaving_) return;
    feedback.restarted(now());
    state = MatchState::Play;
    clocks.restart(isBlitz());
    mistakesCnt = 0;
    passCnt = 0;
    ++numGames;
    selectedPlayer = nullptr;
    gameStartTime = now();
    score = 0;
    addScore(0);
    setup.gameOverCircle->setVisible(false);
    hud.removeGameOver();

    scope().clear(resetId);
    resetBall(false);
    // A new match's ball was never kicked: a pass or deflection cut off by the end must not
    // arrive at the new holder (a pass counted before any is played) or be caught at its feet.
    ball->setState(BallState::Idle);
    unpauseGame();
    stopBallSpin();
    setup.placeRestartFormation();

    SaveLoadGame::writeParameter("numGames", numGames);
    Analytics::trackEvent("start", {{"gameMode", data.value("mode", std::string())}});
}

void Game::leavePressed() {
    if (leaving_) return;
    leaving_ = true;
    pauseGame(PauseFlag::Exit);
    feedback.matchLeft();
    FXSounds::doPlay("btnSnd");
    looping_ = false;
    // The delay ends on the step whose clock reaches it, as a timer set now would; it is
    // watched from the match's juggler, so the screens switch within that step.
    const double leaveAt = pace.timers().now() + 1000;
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
    // A test left goes back to the progress of its mode.
    finish(exitFlag, threshold ? Record{{"mode", threshold->mode()}} : Record());
}

// --- Disposal --------------------------------------------------------------------------------

void Game::dispose() {
    if (disposed_) return;
    disposed_ = true;
    hud.end();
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

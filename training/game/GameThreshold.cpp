// The match as a threshold test: the verdicts of its decisions, a mistake that gives the ball
// back to the user's figure instead of ending the match, and the end that leaves for the
// result.
#include "training/FXSounds.h"
#include "training/game/Game.h"
#include "training/progress/MatchRecorder.h"
#include "training/progress/ProgressText.h"

namespace training {

namespace {
// How long the end of a test stands on the pitch before its result.
constexpr double kResultDelayMs = 1500;
// Where the words of a mistake and of the end rise: about the drill's centre.
constexpr float kWordsAbove = 60, kWordsBelow = 20;
}  // namespace

void Game::thresholdMistake(const std::string& reason) {
    // One mistake at a time: an end of play while the ball is on its way back (an
    // interception's deflection coming to rest) is the same mistake.
    if (state == MatchState::Over || resetId != engine::Timers::kNone) return;
    threshold->mistake(decisionLog());
    hud.emitText(startPoint.x, startPoint.y - kWordsAbove, reason, MatchRules::RED);
    showThresholdProgress();
    if (threshold->finished()) {
        endThresholdTest();
        return;
    }
    clocks.decisionRunning = false;
    clocks.fadeWidget(0, 0.2);
    pauseGame(PauseFlag::GameOver);
    FXSounds::doPlay("whistleSnd", 0, 0, 0.5);
    resetBallSoon();
}

bool Game::thresholdPassArrived() {
    threshold->passArrived(decisionLog());
    showThresholdProgress();
    if (!threshold->finished()) return false;
    endThresholdTest();
    return true;
}

void Game::thresholdResumed() {
    setup.gameOverCircle->setVisible(false);
    askForReceiver();
}

void Game::endThresholdTest() {
    state = MatchState::Over;
    scope().clear(resetId);
    pauseGame(PauseFlag::GameOver);
    clocks.decisionRunning = false;
    clocks.fadeWidget(0, 0.2);
    FXSounds::doPlay("whistleSnd", 0, 0, 0.5);
    hideBackButton();
    MatchRecorder::testEnded(threshold->mode(), threshold->staircase());
    // Beneath the words of a last mistake, which rise as fast.
    hud.emitText(startPoint.x, startPoint.y + kWordsBelow, "TEST COMPLETE", MatchRules::GOLD);
    // Leaving as a left match does, the result screen next.
    leaving_ = true;
    exitFlag = Outcome::ThresholdDone;
    scope().setTimeout([this] { exit(); }, kResultDelayMs);
}

void Game::showThresholdProgress() {
    const Staircase& s = threshold->staircase();
    if (s.finished()) {
        hud.showTestProgress("Done");
        return;
    }
    hud.showTestProgress("Decision " + std::to_string(s.decisions() + 1) + ": " +
                         ProgressText::seconds(s.allowanceMs()));
}

}  // namespace training

#include "training/game/MatchClocks.h"

#include <cmath>

#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/ScreenScope.h"
#include "training/controls/FootballTimer.h"
#include "training/game/Game.h"
#include "training/game/MatchRules.h"
#include "training/settings/Settings.h"

namespace training {

namespace {

constexpr float kWidgetY = 70, kLiftedWidgetY = 50;

// The match's clock, which runs at the game speed.
double matchNow() {
    if (Game::_instance != nullptr) return Game::_instance->matchNow();
    return Main::_instance != nullptr ? Main::_instance->getTimer() : 0;
}

// Whole ms of the match's clock since from, rounded down. Taken from the difference, not from
// two readings each rounded down: the readings fall on thirds of a ms, which third depending
// on the step the match started on, and the count would too. The slack takes up the rounding
// of the doubles.
int msSince(double from) {
    return static_cast<int>(std::floor(matchNow() - from + 1e-6));
}

}  // namespace

MatchClocks::MatchClocks(ScreenScope& scope) : scope_(scope) {}

void MatchClocks::build() {
    timer = std::make_shared<FootballTimer>(scope_.sharedJuggler());
    timer->setPosition(Main::_instance->centreX() - 64, kWidgetY);
    timer->setAlpha(0);
    timer->setTouchable(false);
    scope_.add(timer, RenderEngine::UI);
}

// Resets only the allowance and, for blitz, a timer that already exists. A decision count in
// progress is left as it is.
void MatchClocks::restart(bool blitz) {
    allowedTime = startAllowedTime;
    if (blitz && tfm_timer) tfm_timer->startCountDown(blitzTime);
}

// --- Decision clock ------------------------------------------------------------------------

void MatchClocks::nextDecision(std::optional<double> allowance) {
    allowedTime = allowance ? *allowance : MatchRules::nextAllowedTime(allowedTime);
    startCountDown(allowedTime);
}

void MatchClocks::startCountDown(double seconds) {
    fadeWidget(1, 0.6);
    if (timer) timer->reset(seconds);
    total_time = static_cast<int>(std::lround(seconds * 1000));
    start_time = matchNow();
    time_left = total_time;
    decisionRunning = true;
}

bool MatchClocks::handleTime() {
    time_left = total_time - msSince(start_time);
    if (time_left < 0) time_left = 0;
    if (timer) timer->setValue(total_time > 0 ? static_cast<double>(time_left) / total_time : 0);
    return time_left == 0;
}

void MatchClocks::endDecision() {
    decisionRunning = false;
    fadeWidget(0, 0.2);
}

void MatchClocks::fadeWidget(float alpha, double seconds) {
    if (timer) {
        scope_.juggler()
            .renewTween(widgetFade_, timer, seconds)
            ->animate(engine::Tween::Prop::Alpha, alpha);
    }
}

void MatchClocks::liftWidget(bool lifted) {
    if (timer) timer->setY(lifted ? kLiftedWidgetY : kWidgetY);
}

// --- Blitz clock ---------------------------------------------------------------------------

void MatchClocks::addTimer() {
    // Across the top of the visible canvas.
    const auto& v = Main::_instance->viewport();
    timerTb = std::make_shared<engine::TextField>(static_cast<float>(v.visibleWidth),
                                                  Settings::scaled(50), "60:00", "Verdana Bold",
                                                  Settings::scaled(32), 0xFFFFFF);
    timerTb->setHAlign(engine::HAlign::Center);
    timerTb->setVAlign(engine::VAlign::Center);
    timerTb->setPosition(static_cast<float>(v.visibleX), static_cast<float>(v.visibleY) + 20);
    timerTb->setTouchable(false);
    scope_.add(timerTb, RenderEngine::UI);
    tfm_timer.emplace(&matchNow);
    tfm_timer->startCountDown(blitzTime);
}

bool MatchClocks::updateTime() {
    if (!tfm_timer) return false;
    const int ms = tfm_timer->tick();
    if (timerTb) timerTb->setText(MatchRules::blitzClockText(ms));
    // Judged on the milliseconds, since the text already reads 00:00 below 10 ms.
    return ms == 0;
}

void MatchClocks::reduceTime(int ms) {
    if (tfm_timer) tfm_timer->reduceTime(ms);
}

}  // namespace training

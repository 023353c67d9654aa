#pragma once

#include <memory>
#include <optional>

#include "engine/anim/Tween.h"
#include "engine/display/TextField.h"
#include "training/game/TfmTimer.h"

namespace training {

class FootballTimer;
class ScreenScope;

// The match's two clocks. The decision clock of a Classic match gives the user a little less
// time for each decision, shown by the clock widget; the Blitz clock counts the whole match
// down, shown as a text at the top, and takes penalties.
class MatchClocks {
  public:
    static constexpr double startAllowedTime = 7.5;
    static constexpr int blitzTime = 40000;

    explicit MatchClocks(ScreenScope& scope);

    // The decision clock's widget, hidden.
    void build();
    // Back to a new match's clocks.
    void restart(bool blitz);

    // Decision clock.
    // The next decision gets a little less time than the last, or the allowance given (a
    // threshold test's); its count starts now.
    void nextDecision(std::optional<double> allowance = std::nullopt);
    void startCountDown(double seconds);
    // Counts the decision down; true once its time is up.
    bool handleTime();
    // The decision is over; the widget fades out.
    void endDecision();
    void fadeWidget(float alpha, double seconds);
    // The lesson lifts the widget a little while it talks.
    void liftWidget(bool lifted);

    // Blitz clock.
    void addTimer();
    // Counts the match down and shows it; true once the time is up.
    bool updateTime();
    void reduceTime(int ms);

    double allowedTime = startAllowedTime;
    int total_time = 0, time_left = 0;
    double start_time = 0;  // the match's clock, ms
    bool decisionRunning = false;
    std::shared_ptr<FootballTimer> timer;
    engine::TextFieldPtr timerTb;
    std::optional<TfmTimer> tfm_timer;

  private:
    ScreenScope& scope_;
    engine::TweenPtr widgetFade_;  // the last fade, used again for the next
};

}  // namespace training

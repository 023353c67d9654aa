#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Timers.h"
#include "engine/display/Geometry.h"
#include "training/controls/Button.h"
#include "training/controls/GameOverSummary.h"

namespace training {

class ScreenScope;
class AchievementItem;
class GameOverScreen;
struct GameOverRecord;
class Confetti;

// What the match shows over the pitch: the running score and the idle count (the root's
// overlay texts), floating texts of points won and seconds lost, the banner of a mission just
// earned, the back button, and at the end the game-over overlay and its confetti.
class MatchHud {
  public:
    explicit MatchHud(ScreenScope& scope);

    // The root's score and idle count texts are the match's to show; the idle count starts
    // empty (only three-figure Blitz writes it).
    void open();
    // The back button parked above the top, calling onBack when pressed.
    void build(std::function<void()> onBack);
    // The match is over for good: texts still rising go back to the layer to finish there,
    // the score text empties.
    void end();

    void showScore(int score);
    void showIdleCount(int count);
    // A threshold test in place of the score: its name, and beneath it how far it is.
    void showTestProgress(const std::string& progress);
    // A floating text at (x, y), on the match's root so the overlay and banner cover older ones.
    void emitText(float x, float y, const std::string& text, std::uint32_t color);
    // "+N" at (x, y).
    void emitPoints(float x, float y, int points, std::uint32_t color);

    // The banner of a mission just earned slides in, stays, and goes; false while one is shown.
    bool showBanner(int mission);
    // Where the banner's points rise.
    engine::Point bannerPointsSpot() const;
    void removeBanner();

    void showBackButton();
    void hideBackButton();

    // The overlay of a match's end, replacing one still shown.
    void showGameOver(const GameOverRecord& record, GameOverFeedback feedback);
    void removeGameOver();
    void showConfetti();

    ButtonPtr backBtn;
    std::shared_ptr<AchievementItem> achievementItem;
    std::shared_ptr<GameOverScreen> gameOverScreen;
    std::shared_ptr<Confetti> confetti;
    engine::Timers::Handle confettiId = engine::Timers::kNone;

  private:
    ScreenScope& scope_;
};

}  // namespace training

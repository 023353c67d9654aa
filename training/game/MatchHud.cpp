/*
 * Puts the match's texts, back button, banner and end overlay over the pitch and takes them down
 * again. The score and idle texts belong to Main and are only written here; the other pieces are
 * made here and added under the match's scope, whose tweens and timers drive them. The button that
 * build parks stays out of view until showBackButton slides it in. The pointers achievementItem
 * and gameOverScreen double as the sign that their piece is up, so removal has to reset them.
 */
#include "training/game/MatchHud.h"

#include "engine/anim/Juggler.h"
#include "engine/platform/Log.h"
#include "training/Achievements.h"
#include "training/Assets.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/ScreenScope.h"
#include "training/controls/AchievementItem.h"
#include "training/controls/GameOverScreen.h"
#include "training/effects/Confetti.h"
#include "training/game/MatchRules.h"
#include "training/particles/Particles.h"
#include "training/settings/Motion.h"

namespace training {

using engine::Tween;

namespace {

constexpr float kBackParkedY = -100, kBackShownY = 40;

// Banner heights from the canvas's bottom line, moved by half the extra height the device
// shows (the last slide has no share of it).
float bottomLine() {
    return static_cast<float>(Main::_instance->design().height);
}
float halfExtra() {
    // The cast comes before the division, so an extra height of 175 gives 87.5 and not 87.
    return static_cast<float>(Main::_instance->additionalY()) / 2;
}

}  // namespace

MatchHud::MatchHud(ScreenScope& scope) : scope_(scope) {}

// The score text keeps whatever it held until the first showScore; only the idle text is emptied
// here.
void MatchHud::open() {
    auto& root = *Main::_instance;
    if (root.notMovedTb) {
        root.notMovedTb->setText("");
        root.notMovedTb->setVisible(true);
    }
    if (root.score_tb) root.score_tb->setVisible(true);
}

void MatchHud::build(std::function<void()> onBack) {
    backBtn = std::make_shared<Button>(Assets::getTextureByName("pauseButtonNormal"),
                                       Assets::getTextureByName("pauseButtonOver"));
    backBtn->setScale(0.7f);
    backBtn->setPosition(Main::_instance->cornerX(*backBtn), kBackParkedY);
    // Fires as the press begins, not on release. onBack is called unchecked, so it must hold a
    // callable.
    scope_.listen(backBtn, ButtonEvent::TouchDown, [onBack = std::move(onBack)] { onBack(); });
    scope_.add(backBtn, RenderEngine::UI);
}

void MatchHud::end() {
    if (Main::_instance == nullptr) return;
    // The hand-over needs the scope's UI root still standing; without it the rising texts are left
    // as they are.
    if (scope_.hasRoot(RenderEngine::UI)) {
        const auto& root = scope_.layer(RenderEngine::UI);
        for (const auto& text : Particles::particle) {
            // Only texts that hang on this match's own root are moved; any with another parent
            // stay where they are.
            if (text->parent() == &root) RenderEngine::addItem(text, RenderEngine::UI);
        }
    }
    if (Main::_instance->score_tb) Main::_instance->score_tb->setText("");
    // The screen after a test may be one that does not hide the line (the progress screen).
    if (Main::_instance->notMovedTb) Main::_instance->notMovedTb->setText("");
}

void MatchHud::showScore(int score) {
    if (Main::_instance->score_tb) Main::_instance->score_tb->setText(std::to_string(score));
}

void MatchHud::showIdleCount(int count) {
    if (Main::_instance->notMovedTb) Main::_instance->notMovedTb->setText(std::to_string(count));
}

// Writes into the same two texts as showScore and showIdleCount, so a later call of either
// overwrites the test's line.
void MatchHud::showTestProgress(const std::string& progress) {
    if (Main::_instance->score_tb) Main::_instance->score_tb->setText("TEST");
    if (Main::_instance->notMovedTb) Main::_instance->notMovedTb->setText(progress);
}

void MatchHud::emitText(float x, float y, const std::string& text, std::uint32_t color) {
    scope_.add(Particles::emit(ParticleRecord{x, y, text, color}), RenderEngine::UI);
}

void MatchHud::emitPoints(float x, float y, int points, std::uint32_t color) {
    emitText(x, y, MatchRules::pointsText(points), color);
}

// --- The mission banner --------------------------------------------------------------------

bool MatchHud::showBanner(int mission) {
    // The pointer stays set through the slide in, the wait and the slide out, so a second mission
    // is refused all that time. Nothing is queued: a caller that gets false has to ask again.
    if (achievementItem) return false;
    if (mission < 0 || mission >= static_cast<int>(Achievements::list.size())) {
        ENGINE_MISUSE("match: no mission " + std::to_string(mission) + " to announce");
        return false;
    }
    const float bottom = bottomLine(), extra = halfExtra();
    achievementItem = std::make_shared<AchievementItem>(Achievements::list[mission]);
    achievementItem->setAlpha(0);
    // With a design height of 960 and 176 extra, the banner starts at 960 + 100 + 88 = 1148, rests
    // at 960 - 110 + 88 = 938 and leaves toward 1060.
    achievementItem->setPosition(64, bottom + 100 + extra);
    achievementItem->setTouchable(false);
    scope_.add(achievementItem, RenderEngine::UI);

    // The callbacks hold the banner weakly, so a pending one does not keep a removed banner alive.
    std::weak_ptr<AchievementItem> banner = achievementItem;
    scope_.tween(achievementItem, 0.6, &engine::Transitions::quintOut)
        ->animate(Tween::Prop::Y, bottom - 110 + extra)
        .animate(Tween::Prop::Alpha, 1)
        .onComplete([this, banner, bottom] {
            scope_.delayCall(
                [this, banner, bottom] {
                    // removeBanner ends the tweens but not this delayed call, which can still come
                    // due afterwards. It then finds its own banner gone and leaves a newer one
                    // alone.
                    auto item = banner.lock();
                    if (!item) return;
                    scope_.tween(item, 0.6, &engine::Transitions::quintIn)
                        ->animate(Tween::Prop::Y, bottom + 100)
                        .animate(Tween::Prop::Alpha, 0)
                        .onComplete([this] { removeBanner(); });
                },
                3);
        });
    return true;
}

engine::Point MatchHud::bannerPointsSpot() const {
    // Lies 20 below the y at which the banner rests: 958 against 938 in the example of showBanner.
    return {300, bottomLine() - 90 + halfExtra()};
}

void MatchHud::removeBanner() {
    if (!achievementItem) return;
    // The tweens go first. A slide out left running would call removeBanner at its end and could
    // take down a banner shown since.
    scope_.juggler().removeTweens(achievementItem.get());
    RenderEngine::removeItem(achievementItem);
    achievementItem.reset();
}

// --- The back button -------------------------------------------------------------------------

void MatchHud::showBackButton() {
    if (backBtn) scope_.tween(backBtn, Motion::seconds(0.6))->animate(Tween::Prop::Y, kBackShownY);
    Main::_instance->showSoundUI(1);
}

void MatchHud::hideBackButton() {
    if (backBtn) scope_.tween(backBtn, Motion::seconds(0.6))->animate(Tween::Prop::Y, kBackParkedY);
    Main::_instance->hideSoundUI();
}

// --- The end ---------------------------------------------------------------------------------

void MatchHud::showGameOver(const GameOverRecord& record, GameOverFeedback feedback) {
    // Two ends in one frame: the later one replaces the first overlay.
    removeGameOver();
    gameOverScreen = std::make_shared<GameOverScreen>(record, GameOverScreen::currentMatch(),
                                                      &scope_, std::move(feedback));
    scope_.add(gameOverScreen, RenderEngine::UI);
}

void MatchHud::removeGameOver() {
    // When the overlay's own last call brought us here, it keeps itself alive until it returns.
    if (!gameOverScreen) return;
    RenderEngine::removeItem(gameOverScreen);
    gameOverScreen.reset();
}

// Each call builds a new shower; the last one stays in confetti after it has stopped, until the
// next call replaces it.
void MatchHud::showConfetti() {
    if (confetti) {
        confetti->disposeMe();
        RenderEngine::removeItem(confetti);
        confetti.reset();
    }
    // A band as wide as the visible canvas, falling from its top.
    const auto& v = Main::_instance->viewport();
    confetti = std::make_shared<Confetti>(static_cast<unsigned>(v.visibleWidth), 1136,
                                          std::vector<double>{0.8, 0.6, 0.4}, 2, &scope_);
    confetti->setPosition(Main::_instance->centreX(), static_cast<float>(v.visibleY));
    confetti->setup(Assets::confettiTexture, Assets::confettiAtlas);
    scope_.add(confetti, RenderEngine::TUTORIAL);
    // Less motion: a still picture of the shower instead of the fall.
    if (Settings::reducedMotion()) {
        // Returns before the timeout is set, as a still picture has no fall to stop.
        confetti->showStill();
        return;
    }
    confetti->start();
    // A timeout left from an earlier shower would stop this one too soon: with a second shower
    // 1500 ms after the first, it would end after 500 ms.
    scope_.clear(confettiId);
    confettiId = scope_.setTimeout(
        [this] {
            // The timeout has fired, so its handle is forgotten and the next shower has nothing
            // old to clear.
            confettiId = engine::Timers::kNone;
            if (confetti) confetti->stop();
        },
        2000);
}

}  // namespace training

/*
 * Starts the game on a platform, runs it from screen to screen and takes it down again. The
 * constructor resets and fills the static services, hooks the platform's events, puts the render
 * engine on the stage and starts the image loading. When the menu images are in, Assets calls
 * back, the sound buttons are made and the first screen is chosen. From then on a screen only
 * reports an outcome, which is stored as the next screen, and the per-step Frame makes the switch.
 * Shutting down undoes the start in an order that keeps each service usable until its last use.
 */
#include "training/Main.h"

#include "engine/anim/Juggler.h"
#include "engine/assets/FontTable.h"
#include "engine/display/Stage.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Overlay.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ShortText.h"
#include "engine/platform/Store.h"
#include "training/Achievements.h"
#include "training/Assets.h"
#include "training/FXSounds.h"
#include "training/HowToPlay.h"
#include "training/Keyboard.h"
#include "training/LateSoundList.h"
#include "training/Missions.h"
#include "training/ModeSelection.h"
#include "training/ProgressScreen.h"
#include "training/RenderEngine.h"
#include "training/SaveLoadGame.h"
#include "training/StartScreen.h"
#include "training/System.h"
#include "training/TrainingScreen.h"
#include "training/Utils.h"
#include "training/analytics/Analytics.h"
#include "training/game/Ball.h"
#include "training/game/Game.h"
#include "training/game/Player.h"
#include "training/particles/Particles.h"
#include "training/progress/MatchRecorder.h"
#include "training/settings/Motion.h"
#include "training/settings/Settings.h"
#include "training/settings/SettingsScreen.h"
#include "training/threshold/ThresholdResult.h"

namespace training {

namespace {

constexpr std::uint32_t kGrass = 0x4E9F31;  // the darker stripe of the mown pitch

struct ScreenEntry {
    ScreenId id;
    const char* name;
    std::unique_ptr<Screen> (*make)();
};

// Gives every screen type a builder of the same signature, so the table can hold plain function
// pointers and a screen is built only when it is shown.
template <class S>
std::unique_ptr<Screen> make() {
    return std::make_unique<S>();
}

// Every screen: its name in the driver's dumps and how it is built.
constexpr ScreenEntry kScreens[] = {
    {ScreenId::HowToPlay, "HowToPlay", &make<HowToPlay>},
    {ScreenId::StartScreen, "StartScreen", &make<StartScreen>},
    {ScreenId::ModeSelection, "ModeSelection", &make<ModeSelection>},
    {ScreenId::TrainingScreen, "TrainingScreen", &make<TrainingScreen>},
    {ScreenId::Missions, "Missions", &make<Missions>},
    {ScreenId::Game, "Game", &make<Game>},
    {ScreenId::ProgressScreen, "ProgressScreen", &make<ProgressScreen>},
    {ScreenId::ThresholdResult, "ThresholdResult", &make<ThresholdResult>},
    {ScreenId::Settings, "SettingsScreen", &make<SettingsScreen>},
};

const ScreenEntry& entryOf(ScreenId id) {
    for (const auto& e : kScreens) {
        if (e.id == id) return e;
    }
    ENGINE_MISUSE("Main: screen " + std::to_string(static_cast<int>(id)) + " is not in the table");
    // The fallback is the second row, StartScreen, so changing the order of the table changes it.
    return kScreens[1];
}

}  // namespace

const char* Screen::name() const {
    return Main::screenName(id());
}

// Only hands the request to Main, which stores it. The calling screen is not destroyed inside this
// call and can finish its own handler.
void Screen::finish(Outcome outcome, Record record) {
    if (Main::_instance != nullptr)
        Main::_instance->screenFinished(*this, outcome, std::move(record));
}

// The game's share of the platform's juggler: everything the game animates runs on the
// root's own juggler.
class Main::Frame : public engine::Animatable {
  public:
    explicit Frame(Main& main) : main_(main) {}
    void advanceTime(double seconds) override {
        // Animations run before the switch, so a screen that finishes from a tween's callback is
        // replaced in the same step, but only after the juggler is done with its pass. Switching
        // first would leave that request until the next step.
        main_.juggler_->advanceTime(seconds);
        main_.switchScreen();
        main_.fetchLateSoundsWhenDue();
        FXSounds::update();
    }

  private:
    Main& main_;
};

// The services keep their state in statics that outlive a Main, so this runs both at start-up and
// at shutdown. Assets::reset takes its manager off our juggler, which therefore has to be alive
// here.
void Main::resetServices() {
    Assets::reset();
    SaveLoadGame::reset();
    FXSounds::init();
    Game::reset();
    Player::reset();
    Ball::reset();
    Achievements::list.clear();
    Particles::reset();
    TrainingScreen::reset();
    MatchRecorder::reset();
    Settings::reset();
}

Main::Main(engine::Platform& platform, std::string openMode)
    : platform_(platform),
      openMode_(std::move(openMode)),
      juggler_(std::make_shared<engine::Juggler>()),
      frame_(std::make_shared<Frame>(*this)) {
    // A start-up that throws leaves nothing behind: no service pointing at this platform, no
    // render engine on its stage, and no _instance, which is published only once all is built.
    struct Unwind {
        Main& main;
        bool done = false;
        ~Unwind() {
            // The destructor of an object whose constructor threw does not run, so this guard
            // stands in for it. The members are destroyed only after the constructor's locals, so
            // shutDown can still use them.
            if (!done) main.shutDown();
        }
    } unwind{*this};
    platform.juggler().add(frame_);
    // Comes before anything is loaded or registered, since it would wipe the sound table and the
    // missions again.
    resetServices();
    Utils::setRandom(&platform.random());

    // The lambda holds a reference to the platform, which is why shutDown sets the opener back to
    // null.
    SaveLoadGame::setStoreOpener(
        [&platform](const std::string& name, const engine::DocumentKeys& documentKeys) {
            return platform.openStore(name, documentKeys);
        });
    SaveLoadGame::loadData();
    Settings::load(platform.prefersReducedMotion());
    Achievements::init();
    Analytics::init();
    fitToSurface();

    // Set before the first addSound, which needs the folder and the backend. The sounds come from
    // the sd folder whichever image set is used.
    FXSounds::setBackend(&platform.audio(), platform.assetRoot() + "/sd/sounds",
                         platform.fileGate());
    for (const char* id : {"whistleSnd", "kick1Snd", "kick2Snd", "kick3Snd", "btnSnd", "winSnd",
                           "FailSnd", "ApplauseSnd", "HighscoreSnd"}) {
        FXSounds::addSound(id);
    }
    // The loops are most of the sound's bytes: they come after the first screen and start
    // when they arrive.
    for (const char* id : kLateSounds) FXSounds::addLateSound(id);
    // Comes after the registration, because doPlay ignores an unknown id. The 0.3 stays with the
    // music as its own factor, so muting and unmuting brings it back to 0.3 rather than to full
    // volume.
    FXSounds::doPlay("musicSnd", 0, 1000, 0.3);
    FXSounds::doPlay("bgSnd", 0, 1000, 1);

    // The ids are kept because these handlers capture this Main; shutDown removes them all before
    // it goes.
    platformListeners_.push_back(platform.addEventListener(engine::Platform::ACTIVATE,
                                                           [this](engine::Event&) { onResume(); }));
    platformListeners_.push_back(platform.addEventListener(engine::Platform::DEACTIVATE,
                                                           [this](engine::Event&) { onPause(); }));
    // Passed on as Main's own event, so game code can listen to Main instead of the platform.
    platformListeners_.push_back(platform.addEventListener(
        engine::Platform::ENTER_FRAME, [this](engine::Event&) { dispatchEventWith(ENTER_FRAME); }));
    platformListeners_.push_back(
        platform.addEventListener(engine::KeyboardEvent::KEY_DOWN, [this](engine::Event& e) {
            Keyboard::keyDown(*this, static_cast<engine::KeyboardEvent&>(e).key);
        }));

    // Before the overlay is given its font by name, so that the name is already registered.
    registerFonts();
    // Devices taller than the pitch picture (beyond 9:21) see grass below it, not black.
    platform.stage().setColor(kGrass);
    platform.stage().setMarginColor(MARGIN_COLOR);
    auto& overlay = platform.overlay();
    overlay.setFont(DISPLAY_FONT);
    loading_mc = &overlay.loadingIndicator();
    notMovedTb = overlay.textFieldPtr(0);
    score_tb = overlay.textFieldPtr(1);
    placeOverlayTexts();
    overlay.showLoading();

    // The render engine: its root on the stage, its layers, then the asset catalogue.
    renderEngine_ = std::make_shared<RenderEngine>();
    platform.stage().addChildAt(renderEngine_, 0);
    platformListeners_.push_back(
        platform.addEventListener(engine::Platform::RESIZE, [this](engine::Event&) {
            fitToSurface();
            // While the first images load there is no screen yet to tell.
            if (currentScreen_) currentScreen_->surfaceResized();
        }));
    fitToSurface();
    renderEngineReady();
    unwind.done = true;
    _instance = this;
}

Main::~Main() {
    shutDown();
}

// Runs from the destructor and from a start-up that failed halfway, so the screen and the render
// engine may not exist yet. The screen goes first, while the render engine and the services it may
// use are still there.
void Main::shutDown() {
    if (currentScreen_) currentScreen_->dispose();
    currentScreen_.reset();
    for (auto id : platformListeners_) platform_.removeEventListener(id);
    if (renderEngine_) renderEngine_->removeFromParent();
    renderEngine_.reset();
    // The music and the crowd loop forever on the shell's sound, which outlives the game.
    FXSounds::stopAll();
    // Has to follow stopAll, since it clears the sound table and with it the channel numbers
    // needed for stopping. The backend is taken away later still, because doStop does nothing
    // without one.
    resetServices();
    Utils::setRandom(nullptr);
    SaveLoadGame::setStoreOpener(nullptr);
    FXSounds::setBackend(nullptr, {});
    platform_.juggler().remove(frame_);
    // Compared first, because a Main that failed during start-up never became the instance and
    // must not clear another one's pointer.
    if (_instance == this) _instance = nullptr;
}

// An unusable table stops the game, while a single refused or unregistered font is only a warning.
// If not one font could be registered, the game stops as well.
void Main::registerFonts() {
    // The art ships a table of the font names the texts use and the files that serve them.
    const std::string folder = platform_.assetRoot() + "/sd/fonts";
    std::string error;
    const auto table = engine::FontTable::load(folder, &error);
    if (!table) {
        platform_.fail("fonts: " + error);
        return;
    }
    for (const auto& why : table->refused) engine::Log::warning("fonts: refused " + why);
    int registered = 0;
    for (const auto& [name, path] : table->entries) {
        if (platform_.registerFont(name, path)) {
            ++registered;
        } else {
            engine::Log::warning("fonts: " + engine::shortText(name) + " not registered from " +
                                 path);
        }
    }
    if (registered == 0) platform_.fail("fonts: no font could be used from " + folder);
}

engine::Timers& Main::timers() const {
    return platform_.timers();
}
double Main::getTimer() const {
    return platform_.clock().now();
}

const engine::Viewport& Main::viewport() const {
    return platform_.stage().viewport();
}

const engine::DesignSize& Main::design() const {
    return platform_.stage().designSize();
}

// Measures how much taller the visible shape is than the design's, scaled by the design height. A
// 2:3 design 960 high, shown at a ratio of 2, gives (2 - 1.5) * 960 = 480; an equal shape gives 0
// and a wider one a negative value. A width that is not positive gives 0 instead of dividing by
// it.
double Main::additionalY() const {
    // Of the canvas the device shows: a letterboxed column is exactly 2:3.
    const auto& v = viewport();
    const auto& d = design();
    if (d.width <= 0 || v.visibleWidth <= 0) return 0;
    const double ratio = v.visibleHeight / v.visibleWidth;
    return (ratio - static_cast<double>(d.height) / d.width) * d.height;
}

void Main::fitToSurface() {
    placeOverlayTexts();
    if (RenderEngine::_instance != nullptr) RenderEngine::_instance->resize();
}

void Main::placeOverlayTexts() {
    // The running score in the top-left corner, the idle count small beneath it: the top
    // centre belongs to the match's clocks and the top right to the sound and back buttons.
    struct Place {
        engine::TextFieldPtr field;
        float y, height, size;
    };
    // A left-handed player has them in the top-right corner, the buttons on the left.
    constexpr float kWidth = 300, kInset = 24;
    const auto& v = viewport();
    const auto left = static_cast<float>(v.visibleX), top = static_cast<float>(v.visibleY);
    const bool right = Settings::leftHanded();
    // With the visible area running from 0 to 640, the box starts at 24, or at 640 - 24 - 300 =
    // 316 for a left-handed player.
    const float x = right ? static_cast<float>(v.visibleRight()) - kInset - kWidth : left + kInset;
    const float k = Settings::textScale();
    // The second text's offset grows with the text scale, so it stays beneath the score: 66 at
    // scale 1 and 93 at 1.5.
    for (const Place& p : {Place{score_tb, 12, 56, 40}, Place{notMovedTb, 12 + 54 * k, 36, 26}}) {
        // The constructor's first fitToSurface comes before the overlay's fields are fetched, so
        // they can be null here.
        if (!p.field) continue;
        p.field->setBoxSize(kWidth, p.height * k);
        p.field->setFontSize(p.size * k);
        p.field->setHAlign(right ? engine::HAlign::Right : engine::HAlign::Left);
        p.field->setPosition(x, top + p.y);
    }
}

// The order matters: System comes first because Assets::init chooses the image set by it, and
// setup precedes init, which reads what it stored. The pages are reserved before init queues the
// first sheets.
void Main::renderEngineReady() {
    System::init();
    Assets::setup(platform_.assetRoot(), juggler_.get(), platform_.fileGate(),
                  platform_.uploadQueue());
    Assets::reservePages(platform_);
    Assets::init();
}

// Called by Assets once the menu batch has loaded without failures; the button textures do not
// exist earlier.
void Main::assetsReady() {
    fitToSurface();
    muteBtn = std::make_shared<Button>(Assets::getTextureByName("muteNormal"),
                                       Assets::getTextureByName("muteOver"));
    unmuteBtn = std::make_shared<Button>(Assets::getTextureByName("unmuteNormal"),
                                         Assets::getTextureByName("unmuteOver"));
    for (const auto& b : {muteBtn, unmuteBtn}) {
        // Reacts to the touch going down, not to its release.
        b->addEventListener(ButtonBase::eventName(ButtonEvent::TouchDown),
                            [this](engine::Event&) { toggleSound(); });
        b->setScale(0.7f);
        // Parked above the top edge until showSoundUI slides the buttons in.
        b->setPosition(soundButtonX(*b, 0), -140);
        RenderEngine::addItem(b, RenderEngine::UI);
    }
    unmuteBtn->setVisible(false);
    settingsListener_ = Settings::listen([this] { settingsChanged(); });
    hideLoading();
    if (!openMode_.empty()) {
        // Straight into a match (the driver's and the desktop's --open).
        Record record = ModeSelection::matchRecord(openMode_);
        // A null record means the mode is unknown, and the game then starts with its usual first
        // screen.
        if (!record.is_null()) {
            next_ = Next{ScreenId::Game, std::move(record)};
            return;
        }
        engine::Log::warning("no mode \"" + openMode_ + "\"; starting as usual");
    }
    // Stored rather than opened here, so the first screen takes the same path as all later ones
    // and is made by the Frame.
    next_ = Next{SaveLoadGame::firstRun ? ScreenId::HowToPlay : ScreenId::StartScreen, nullptr};
}

const char* Main::screenName(ScreenId id) {
    return entryOf(id).name;
}

// Looks at the outcome alone. A chosen match and a threshold test both lead to Game, and what sets
// them apart has to be in the record passed along.
ScreenId Main::route(Outcome outcome) {
    switch (outcome) {
        case Outcome::Back:
            return ScreenId::StartScreen;
        case Outcome::Play:
            return ScreenId::ModeSelection;
        case Outcome::Missions:
            return ScreenId::Missions;
        case Outcome::HowToPlay:
            return ScreenId::HowToPlay;
        case Outcome::Training:
            return ScreenId::TrainingScreen;
        case Outcome::MatchChosen:
            return ScreenId::Game;
        case Outcome::Progress:
            return ScreenId::ProgressScreen;
        case Outcome::ThresholdTest:
            return ScreenId::Game;
        case Outcome::ThresholdDone:
            return ScreenId::ThresholdResult;
        case Outcome::Settings:
            return ScreenId::Settings;
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler can still
    // warn about an outcome that was added but not routed.
    return ScreenId::StartScreen;
}

void Main::screenFinished(const Screen& screen, Outcome outcome, Record record) {
    // A screen that is no longer current is ignored, and so is a second request before the switch:
    // of two taps in one step, the first wins.
    if (&screen != currentScreen_.get() || next_) return;
    next_ = Next{route(outcome), std::move(record)};
}

void Main::switchScreen() {
    if (!next_) return;
    const Next next = std::move(*next_);
    // Emptied before the new screen is made, so a screen that finishes inside its own init can
    // store a request. That one is served in the next step.
    next_.reset();
    gotoScreen(next.id, next.record);
}

void Main::fetchLateSoundsWhenDue() {
    if (!lateSoundsDue_ || getTimer() < *lateSoundsDue_) return;
    // Clearing the due time makes the fetch happen once, and the flag keeps gotoScreen from
    // setting a new time.
    lateSoundsDue_.reset();
    lateSoundsFetched_ = true;
    FXSounds::fetchLateSounds();
}

void Main::gotoScreen(ScreenId id, const Record& record) {
    // Worked out before anything changes, since the lines below alter the very values it tests. It
    // holds for one call only, which starts the delay for the late sounds.
    const bool first = !currentScreen_ && !lateSoundsDue_ && !lateSoundsFetched_;
    if (first) lateSoundsDue_ = getTimer() + kLateSoundsAfterMs;
    if (currentScreen_) {
        // The old screen is disposed of and destroyed before the new one is built, so the two
        // never exist together.
        currentScreen_->dispose();
        currentScreen_.reset();
    }
    currentScreen_ = entryOf(id).make();
    // Called only after the screen has become the current one; otherwise screenFinished would
    // ignore a finish made during init.
    currentScreen_->init(record);
    if (first) platform_.firstScreenShown();
}

void Main::showLoading() {
    if (renderEngine_) renderEngine_->setVisible(false);
    platform_.overlay().showLoading();
}

void Main::hideLoading() {
    if (renderEngine_) renderEngine_->setVisible(true);
    platform_.overlay().hideLoading();
}

// Gives the button's centre, hence the half width: a right edge of 640 and a width of 80 give 640
// - 40 - 10 = 590.
float Main::topRightX(const engine::DisplayObject& button) const {
    return static_cast<float>(viewport().visibleRight()) - button.width() / 2 - 10;
}

float Main::topLeftX(const engine::DisplayObject& button) const {
    return static_cast<float>(viewport().visibleX) + button.width() / 2 + 10;
}

// The corner for the player's main buttons; otherCornerX is always the opposite one.
float Main::cornerX(const engine::DisplayObject& button) const {
    return Settings::leftHanded() ? topLeftX(button) : topRightX(button);
}

float Main::otherCornerX(const engine::DisplayObject& button) const {
    return Settings::leftHanded() ? topRightX(button) : topLeftX(button);
}

float Main::soundButtonX(const engine::DisplayObject& button, int offset) const {
    // Beside a back button, one button's width further in.
    float x = cornerX(button);
    const float step = button.width() + 10;
    // Only an offset of 1 moves the button. At a width of 80 the step is 90, so 590 becomes 500,
    // or 50 becomes 140 for a left-handed player.
    if (offset == 1) x += Settings::leftHanded() ? step : -step;
    return x;
}

// Moves the buttons at once, using the offset last given to showSoundUI, so they change sides
// without losing their place beside a back button.
void Main::settingsChanged() {
    placeOverlayTexts();
    if (!muteBtn) return;
    for (const auto& b : {muteBtn, unmuteBtn}) b->setX(soundButtonX(*b, soundOffset_));
}

// Both buttons move although one of them is hidden, so a toggle swaps them in place. The sideways
// position jumps, and only the height is animated.
void Main::showSoundUI(int offset) {
    soundOffset_ = offset;
    if (!muteBtn) return;
    for (const auto& b : {muteBtn, unmuteBtn}) {
        b->setX(soundButtonX(*b, offset));
        juggler().tween(b, Motion::seconds(0.6))->animate(engine::Tween::Prop::Y, 40);
    }
}

void Main::hideSoundUI() {
    if (!muteBtn) return;
    for (const auto& b : {muteBtn, unmuteBtn}) {
        juggler().tween(b, Motion::seconds(0.6))->animate(engine::Tween::Prop::Y, -140);
    }
}

void Main::toggleSound() {
    // Before the menu assets have loaded there is no button to keep in step with the level.
    if (!muteBtn || !unmuteBtn) return;
    // Any level other than exactly 1 counts as muted and goes back to 1. The sounds registered in
    // the constructor, loops included, have the default type "effect", so this one level silences
    // them all.
    const bool mute = FXSounds::effectsLevel == 1;
    FXSounds::setEffectsVolume(mute ? 0 : 1);
    unmuteBtn->setVisible(mute);
    muteBtn->setVisible(!mute);
}

// Uses the master volume so the player's own mute survives: the effects level stays 0, and 0 times
// a master of 1 is still silent on return.
void Main::onPause() {
    FXSounds::setMasterVolume(0);
}
void Main::onResume() {
    FXSounds::setMasterVolume(1);
}

}  // namespace training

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
#include "training/ModeSelection.h"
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

namespace training {

namespace {
constexpr std::uint32_t kGrass = 0x4E9F31;  // the darker stripe of the mown pitch
}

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
}

Main::Main(engine::Platform& platform, std::string openMode)
    : platform_(platform), openMode_(std::move(openMode)) {
    // A start-up that throws leaves nothing behind: no service pointing at this platform, no
    // render engine on its stage, and no _instance, which is published only once all is built.
    struct Unwind {
        Main& main;
        bool done = false;
        ~Unwind() {
            if (!done) main.shutDown();
        }
    } unwind{*this};
    resetServices();
    Utils::setRandom(&platform.random());

    SaveLoadGame::setStoreOpener(
        [&platform](const std::string& name) { return platform.openStore(name); });
    SaveLoadGame::loadData();
    Achievements::init();
    Analytics::init();
    computeGeometry();

    FXSounds::setBackend(&platform.audio(), platform.assetRoot() + "/sd/sounds");
    for (const char* id :
         {"whistleSnd", "bgSnd", "kick1Snd", "kick2Snd", "kick3Snd", "btnSnd", "whistleSnd",
          "musicSnd", "winSnd", "FailSnd", "ApplauseSnd", "HighscoreSnd"}) {
        FXSounds::addSound(id);
    }
    FXSounds::doPlay("musicSnd", 0, 1000, 0.3);
    FXSounds::doPlay("bgSnd", 0, 1000, 1);

    platformListeners_.push_back(platform.addEventListener(engine::Platform::ACTIVATE,
                                                           [this](engine::Event&) { onResume(); }));
    platformListeners_.push_back(platform.addEventListener(engine::Platform::DEACTIVATE,
                                                           [this](engine::Event&) { onPause(); }));
    platformListeners_.push_back(
        platform.addEventListener(engine::Platform::ENTER_FRAME, [this](engine::Event&) {
            retired_.clear();
            dispatchEventWith(ENTER_FRAME);
        }));

    registerFonts();
    // Devices taller than the pitch picture (beyond 1:2) see grass below it, not black.
    platform.stage().setColor(kGrass);
    auto& overlay = platform.overlay();
    loading_mc = &overlay.loadingIndicator();
    notMovedTb = overlay.textFieldPtr(0);
    score_tb = overlay.textFieldPtr(1);
    placeOverlayTexts();
    overlay.showLoading();

    // The render engine: its root on the stage, its layers, then the asset catalogue.
    renderEngine_ = std::make_shared<RenderEngine>();
    platform.stage().addChildAt(renderEngine_, 0);
    platformListeners_.push_back(platform.addEventListener(
        engine::Platform::RESIZE, [this](engine::Event&) { computeGeometry(); }));
    computeGeometry();
    renderEngineReady();
    unwind.done = true;
    _instance = this;
}

Main::~Main() {
    shutDown();
}

void Main::shutDown() {
    if (currentScreen_) currentScreen_->dispose();
    currentScreen_.reset();
    retired_.clear();
    for (auto id : platformListeners_) platform_.removeEventListener(id);
    if (renderEngine_) renderEngine_->removeFromParent();
    renderEngine_.reset();
    resetServices();
    Utils::setRandom(nullptr);
    SaveLoadGame::setStoreOpener(nullptr);
    FXSounds::setBackend(nullptr, {});
    if (_instance == this) _instance = nullptr;
}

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

engine::Juggler& Main::juggler() const {
    return platform_.juggler();
}
engine::Timers& Main::timers() const {
    return platform_.timers();
}
double Main::getTimer() const {
    return platform_.clock().now();
}

void Main::computeGeometry() {
    const double w = platform_.surfaceWidth(), h = platform_.surfaceHeight();
    scale = w / stageWidth;
    additionalY = (h / w - 960.0 / 640.0) * 960.0;
    canvasHeight = stageWidth * h / w;
    platform_.overlay().setScale(static_cast<float>(scale));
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
    for (const Place& p : {Place{score_tb, 12, 56, 40}, Place{notMovedTb, 66, 36, 26}}) {
        if (!p.field) continue;
        p.field->setBoxSize(300, p.height);
        p.field->setFontSize(p.size);
        p.field->setHAlign(engine::HAlign::Left);
        p.field->setPosition(24, p.y);
    }
}

void Main::renderEngineReady() {
    System::init();
    Assets::setup(platform_.assetRoot(), &platform_.juggler(), platform_.fileGate());
    Assets::init();
}

void Main::assetsReady() {
    computeGeometry();
    muteBtn = std::make_shared<Button>(Assets::getTextureByName("muteNormal"),
                                       Assets::getTextureByName("muteOver"));
    unmuteBtn = std::make_shared<Button>(Assets::getTextureByName("unmuteNormal"),
                                         Assets::getTextureByName("unmuteOver"));
    for (const auto& b : {muteBtn, unmuteBtn}) {
        b->addEventListener("touchDown", [this](engine::Event&) { toggleSound(); });
        b->setScale(0.7f);
        b->setPosition(640 - b->width() / 2 - 10, -140);
        RenderEngine::addItem(b, RenderEngine::UI);
    }
    unmuteBtn->setVisible(false);
    hideLoading();
    if (!openMode_.empty()) {
        // Straight into a match (the driver's and the desktop's --open).
        const Record record = ModeSelection::matchRecord(openMode_);
        if (!record.is_null()) {
            gotoScreen<Game>(record);
            return;
        }
        engine::Log::trace("no mode \"" + openMode_ + "\"; starting as usual");
    }
    if (SaveLoadGame::firstRun) {
        gotoScreen<HowToPlay>();
    } else {
        gotoScreen<StartScreen>();
    }
}

void Main::gotoScreen(std::unique_ptr<Screen> next, const Record& record) {
    if (currentScreen_) {
        currentScreen_->dispose();
        retired_.push_back(std::move(currentScreen_));
    }
    currentScreen_ = std::move(next);
    // A screen may switch again from inside its own init; keep it alive until the step ends.
    Screen* screen = currentScreen_.get();
    screen->init(record);
}

void Main::showLoading() {
    if (renderEngine_) renderEngine_->setVisible(false);
    platform_.overlay().showLoading();
}

void Main::hideLoading() {
    if (renderEngine_) renderEngine_->setVisible(true);
    platform_.overlay().hideLoading();
}

void Main::showSoundUI(int offset) {
    if (!muteBtn) return;
    for (const auto& b : {muteBtn, unmuteBtn}) {
        float x = 640 - b->width() / 2 - 10;
        if (offset == 1) x -= b->width() + 10;
        b->setX(x);
        juggler().tween(b, 0.6)->animate(engine::Tween::Prop::Y, 40);
    }
}

void Main::hideSoundUI() {
    if (!muteBtn) return;
    for (const auto& b : {muteBtn, unmuteBtn}) {
        juggler().tween(b, 0.6)->animate(engine::Tween::Prop::Y, -140);
    }
}

void Main::toggleSound() {
    const bool mute = FXSounds::effectsLevel == 1;
    FXSounds::setEffectsVolume(mute ? 0 : 1);
    unmuteBtn->setVisible(mute);
    muteBtn->setVisible(!mute);
}

void Main::onPause() {
    FXSounds::setMasterVolume(0);
}
void Main::onResume() {
    FXSounds::setMasterVolume(1);
}

}  // namespace training

/*
 * Plays the real game on a headless platform that advances only when steps are run. The
 * constructor builds the platform, the state dumper and the application; startUp must then step
 * until a screen is current before taps make sense. Buttons are looked up afresh by findButton,
 * which press, back, settings, reach and waitFor share, and the resulting taps go through phase,
 * which converts canvas coordinates and runs a step. Failures to act come back as false with a
 * message, while a stopped game is reported by failure().
 */
#include "apps/driver/Driver.h"

#include <cmath>
#include <fstream>

#include "apps/driver/MatchDump.h"
#include "apps/driver/ScriptCommands.h"
#include "common/GameFactory.h"
#include "engine/display/Stage.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "training/Main.h"
#include "training/SaveLoadGame.h"
#include "training/controls/ButtonReach.h"
#include "training/game/Game.h"

namespace driver {

using nlohmann::json;
using training::Main;

namespace {

constexpr int kStartUpStepLimit = 60 * 60;  // a minute of game time

}  // namespace

Driver::Driver(Options options) : options_(std::move(options)) {
    engine::HeadlessPlatform::Options o;
    o.width = options_.width;
    o.height = options_.height;
    o.seed = options_.seed;
    o.storePath = options_.store;
    o.assetRoot = options_.assets;
    o.fileGate = options_.fileGate;
    o.design = apps::gameDesign();
    if (options_.now) o.now = *options_.now;
    // Set before the platform exists, so the choice already holds while the platform and the game
    // start.
    engine::Log::setEnabled(options_.trace);
    platform_ = std::make_unique<engine::HeadlessPlatform>(o);
    state_ = std::make_unique<StateDump>(
        *platform_, [this] { return storeOnDisk(); }, kKeptBetweenDumps);
    platform_->start([this](engine::Platform& p) -> std::unique_ptr<engine::Application> {
        return std::make_unique<Main>(p, options_.openMode);
    });
}

Driver::~Driver() {
    // Left to themselves the members would go in reverse order of declaration, state_ first.
    // Resetting the platform first keeps the state dumper alive while the platform and its
    // application shut down; in return, the dumper's destructor must not use the platform.
    platform_.reset();
    state_.reset();
}

bool Driver::startUp() {
    auto shown = [] { return Main::_instance != nullptr && Main::_instance->currentScreen(); };
    // Up to 3600 steps. The checks come before the step, so a game that already shows a screen is
    // not advanced, and the return after the loop covers a screen that arrives with the last step.
    for (int i = 0; i < kStartUpStepLimit; ++i) {
        if (!failure().empty() || platform_->application() == nullptr) return false;
        if (shown()) return true;
        platform_->runSteps(1);
    }
    return failure().empty() && shown();
}

std::string Driver::failure() const {
    return platform_->failure();
}

void Driver::steps(int n) {
    if (n > 0) platform_->runSteps(n);
}

// Taking off 1e-9 absorbs rounding in the division: a quotient of 3.0000000001 gives 3 steps, not
// 4, while 3.2 still gives 4. A wait of zero or less runs none, since steps ignores such counts.
void Driver::wait(double ms) {
    // Whole steps, rounding up.
    steps(static_cast<int>(std::ceil(ms / engine::FrameLoop::kStepMs - 1e-9)));
}

void Driver::phase(engine::TouchPhase phase, float x, float y) {
    // Canvas units to device pixels, as the game's root is fitted.
    const auto& v = platform_->stage().viewport();
    // With a scale of 2 and an origin of 10, canvas x 100 becomes device pixel 210.
    const auto s = static_cast<float>(v.scale);
    platform_->touch(phase, static_cast<float>(v.originX) + x * s,
                     static_cast<float>(v.originY) + y * s);
    steps(1);
}

// Takes two steps, one after each phase, so the game runs between the finger landing and lifting.
void Driver::tap(float x, float y) {
    phase(engine::TouchPhase::Began, x, y);
    phase(engine::TouchPhase::Ended, x, y);
}

std::optional<training::ButtonReach> Driver::findButton(const ButtonName& name) const {
    // Several buttons may bear one label (a screen leaving, the next arriving): the one a tap
    // can press, else the first, to say where it is.
    std::optional<training::ButtonReach> first;
    for (const auto& b : state_->visibleButtons(name.back || !name.texture.empty())) {
        // The two kinds of button found by picture must also have no label; a labelled one with
        // the same picture does not match. Label matches are exact, case included.
        const bool match = name.back ? b.label.empty() && b.texture == "pauseButtonNormal"
                           : !name.texture.empty() ? b.label.empty() && b.texture == name.texture
                                                   : b.label == name.text;
        if (!match) continue;
        const auto reach = training::ButtonReach::of(*b.button);
        if (reach.pressable()) return reach;
        if (!first) first = reach;
    }
    return first;
}

std::string Driver::ButtonName::missing() const {
    if (!texture.empty()) return "no visible, touchable " + text + " button";
    return back ? "no visible, touchable button for back"
                : "no visible, touchable button \"" + text + "\"";
}

std::string Driver::ButtonName::called() const {
    if (!texture.empty()) return "the " + text + " button";
    return back ? "the back button" : "button \"" + text + "\"";
}

// True means that a tap was sent to a pressable button, not that the game reacted to it.
bool Driver::pressButton(const ButtonName& name, std::string* error) {
    const auto reach = findButton(name);
    if (!reach) {
        if (error) *error = name.missing();
        return false;
    }
    // A tap where nothing would take it would do nothing, silently: say so instead.
    if (!reach->pressable()) {
        if (error) *error = name.called() + " is " + reach->whyNot();
        return false;
    }
    tap(reach->centre.x, reach->centre.y);
    return true;
}

// Builds the name directly instead of through ButtonName::of, so press("back") looks for a button
// labelled "back", whereas reach and waitFor take that word as the back button.
bool Driver::press(const std::string& text, std::string* error) {
    return pressButton({false, text}, error);
}

bool Driver::back(std::string* error) {
    return pressButton({true, {}}, error);
}

bool Driver::canPress(const std::string& name) const {
    const auto where = reach(name);
    return where && where->pressable();
}

Driver::ButtonName Driver::ButtonName::of(const std::string& name) {
    if (name == "settings") return {false, name, "settingsNormal"};
    return {name == "back", name};
}

bool Driver::settings(std::string* error) {
    return pressButton(ButtonName::of("settings"), error);
}

std::optional<training::ButtonReach> Driver::reach(const std::string& name) const {
    return findButton(ButtonName::of(name));
}

bool Driver::waitFor(const std::string& name, std::string* error) {
    const ButtonName button = ButtonName::of(name);
    // kWaitForSteps is 30000 * 60 / 1000 = 1800. The loop looks 1801 times but steps 1800 times,
    // so the state after the last step is examined too.
    for (int i = 0; i <= kWaitForSteps; ++i) {
        if (!failure().empty()) return true;  // the runner reports that
        if (const auto reach = findButton(button); reach && reach->pressable()) return true;
        if (i < kWaitForSteps) steps(1);
    }
    if (error) {
        const auto reach = findButton(button);
        *error = button.called() + " was not on the canvas and touchable within " +
                 std::to_string(kWaitForMs) +
                 " ms: " + (reach ? "it is " + reach->whyNot() : button.missing());
    }
    return false;
}

bool Driver::tapFigure(int id, std::string* error) {
    auto* game = training::Game::_instance;
    if (game == nullptr) {
        if (error) *error = "tapFigure outside a match";
        return false;
    }
    // The range has to be checked here: figurePosition answers the origin for an unknown id, and
    // the tap would then land there without an error.
    if (id < 0 || id >= static_cast<int>(game->outPlayers.size())) {
        if (error) *error = "no outer figure " + std::to_string(id);
        return false;
    }
    const auto p = figurePosition(*game, id);
    tap(p.x, p.y);
    return true;
}

bool Driver::key(const std::string& name, std::string* error) {
    const auto key = engine::keyNamed(name);
    if (!key) {
        if (error) *error = "no key \"" + name + "\"; the keys are " + engine::keyNames();
        return false;
    }
    platform_->key(*key);
    steps(1);
    return true;
}

// This, foreground and resize pass the event on without running a step, unlike key and phase.
void Driver::background() {
    platform_->background();
}

void Driver::foreground() {
    platform_->foreground();
}

void Driver::resize(int width, int height) {
    platform_->resize(width, height);
}

bool Driver::restart() {
    platform_->restart();
    return startUp();
}

json Driver::storeOnDisk() const {
    // The store writes in the background: what the device holds once the saves so far land.
    training::SaveLoadGame::waitForSaves();
    std::ifstream in(platform_->storePath());
    if (!in) return json::object();
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an object and so ends up as an empty store, the same as a file that cannot be opened.
    json parsed = json::parse(in, nullptr, false);
    return parsed.is_object() ? parsed : json::object();
}

Counts Driver::counts() const {
    return countsOf(*platform_);
}

json Driver::dump() {
    return state_->dump();
}

bool Driver::screenshot(const std::string& path, std::string* error) {
    return platform_->screenshot(path, error);
}

int Driver::runScript(std::istream& script, std::ostream& out, std::ostream& err) {
    // The qualifier is needed, because inside the class the plain name finds this member and not
    // the free function.
    return driver::runScript(*this, script, out, err);
}

}  // namespace driver

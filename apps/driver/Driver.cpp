#include "apps/driver/Driver.h"

#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Log.h"
#include "engine/platform/Overlay.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "training/Assets.h"
#include "training/FXSounds.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/analytics/Analytics.h"
#include "training/controls/ButtonBase.h"
#include "training/game/Game.h"

namespace driver {

using nlohmann::json;
using training::Main;

namespace {

constexpr int kStartUpStepLimit = 60 * 60;  // a minute of game time

bool effectivelyVisible(const engine::DisplayObject& object) {
    for (const engine::DisplayObject* o = &object; o != nullptr; o = o->parent()) {
        if (!o->visible()) return false;
    }
    return true;
}

bool effectivelyTouchable(const engine::DisplayObject& object) {
    for (const engine::DisplayObject* o = &object; o != nullptr; o = o->parent()) {
        if (!o->touchable()) return false;
    }
    return true;
}

template <class Fn>
void forEachObject(const engine::DisplayObject& object, const Fn& fn) {
    fn(object);
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&object)) {
        for (const auto& child : sprite->children()) forEachObject(*child, fn);
    }
}

}  // namespace

Driver::Driver(Options options) : options_(std::move(options)) {
    engine::HeadlessPlatform::Options o;
    o.width = options_.width;
    o.height = options_.height;
    o.seed = options_.seed;
    o.storePath = options_.store;
    o.assetRoot = options_.assets;
    engine::Log::setEnabled(options_.trace);
    platform_ = std::make_unique<engine::HeadlessPlatform>(o);
    installSinks();
    platform_->start([this](engine::Platform& p) -> std::unique_ptr<engine::Application> {
        return std::make_unique<Main>(p, options_.openMode);
    });
}

Driver::~Driver() {
    platform_.reset();
    removeSinks();
}

void Driver::installSinks() {
    engine::Log::setSink([this](const std::string& line) { trace_.push_back(line); });
    training::Analytics::setSink([this](const std::string& event, const json& props) {
        analytics_.push_back({{"event", event}, {"props", props}});
    });
    training::FXSounds::setPlayObserver([this](const std::string& id, double volume) {
        sounds_.push_back({{"id", id}, {"volume", volume}});
    });
}

void Driver::removeSinks() {
    engine::Log::setSink(nullptr);
    training::Analytics::setSink(nullptr);
    training::FXSounds::setPlayObserver(nullptr);
}

bool Driver::startUp() {
    for (int i = 0; i < kStartUpStepLimit; ++i) {
        if (Main::_instance != nullptr && Main::_instance->currentScreen() != nullptr) return true;
        platform_->runSteps(1);
    }
    return Main::_instance != nullptr && Main::_instance->currentScreen() != nullptr;
}

void Driver::steps(int n) {
    if (n > 0) platform_->runSteps(n);
}

void Driver::wait(double ms) {
    // Whole steps, rounding up.
    steps(static_cast<int>(std::ceil(ms / engine::FrameLoop::kStepMs - 1e-9)));
}

void Driver::phase(engine::TouchPhase phase, float x, float y) {
    const float s = static_cast<float>(Main::scale);
    platform_->touch(phase, x * s, y * s);
    steps(1);
}

void Driver::tap(float x, float y) {
    phase(engine::TouchPhase::Began, x, y);
    phase(engine::TouchPhase::Ended, x, y);
}

std::string Driver::textureName(const void* texture) const {
    if (texture == nullptr || !training::Assets::manager) return {};
    for (const auto& name : training::Assets::manager->getTextureNames()) {
        if (training::Assets::manager->getTexture(name).get() == texture) return name;
    }
    return {};
}

std::vector<Driver::ButtonInfo> Driver::visibleButtons() const {
    std::vector<ButtonInfo> result;
    if (training::RenderEngine::_instance == nullptr) return result;
    const float s = static_cast<float>(Main::scale);
    forEachObject(*training::RenderEngine::_instance, [&](const engine::DisplayObject& o) {
        auto* button = dynamic_cast<training::ButtonBase*>(const_cast<engine::DisplayObject*>(&o));
        if (button == nullptr || !effectivelyVisible(o)) return;
        const auto centre = o.localToGlobal({0, 0});
        const std::string* label = button->labelText();
        result.push_back({button, label ? *label : std::string(),
                          textureName(button->normalTexture().get()), centre.x / s, centre.y / s,
                          effectivelyTouchable(o) && button->enabled()});
    });
    return result;
}

bool Driver::tapButton(const ButtonInfo* button, const std::string& what, std::string* error) {
    if (button == nullptr) {
        if (error) *error = "no visible, touchable button " + what;
        return false;
    }
    tap(button->x, button->y);
    return true;
}

bool Driver::press(const std::string& text, std::string* error) {
    const auto buttons = visibleButtons();
    for (const auto& b : buttons) {
        if (b.touchable && b.label == text) return tapButton(&b, "", error);
    }
    return tapButton(nullptr, "\"" + text + "\"", error);
}

bool Driver::back(std::string* error) {
    const auto buttons = visibleButtons();
    for (const auto& b : buttons) {
        if (b.touchable && b.label.empty() && b.texture == "pauseButtonNormal") {
            return tapButton(&b, "", error);
        }
    }
    return tapButton(nullptr, "for back", error);
}

bool Driver::tapFigure(int id, std::string* error) {
    auto* game = training::Game::_instance;
    if (game == nullptr) {
        if (error) *error = "tapFigure outside a match";
        return false;
    }
    const auto figures = game->dumpState().value("outPlayers", json::array());
    if (id < 0 || id >= static_cast<int>(figures.size())) {
        if (error) *error = "no outer figure " + std::to_string(id);
        return false;
    }
    const auto p = game->figurePosition(id);
    tap(p.x, p.y);
    return true;
}

void Driver::background() {
    platform_->background();
}

void Driver::foreground() {
    platform_->foreground();
}

void Driver::resize(int width, int height) { platform_->resize(width, height); }

bool Driver::restart() {
    platform_->restart();
    return startUp();
}

json Driver::storeOnDisk() const {
    std::ifstream in(platform_->storePath());
    if (!in) return json::object();
    json parsed = json::parse(in, nullptr, false);
    return parsed.is_object() ? parsed : json::object();
}

void Driver::collectTexts(const engine::DisplayObject& root, json& out) const {
    forEachObject(root, [&](const engine::DisplayObject& o) {
        const auto* field = dynamic_cast<const engine::TextField*>(&o);
        if (field != nullptr && !field->text().empty() && effectivelyVisible(o)) {
            out.push_back(field->text());
        }
    });
}

json Driver::dump() {
    json d;
    d["t"] = platform_->clock().now();
    auto* screen = Main::_instance ? Main::_instance->currentScreen() : nullptr;
    d["screen"] = screen ? json(screen->name()) : json(nullptr);
    d["loading"] = platform_->overlay().loadingVisible();
    d["store"] = storeOnDisk();
    d["sounds"] = std::exchange(sounds_, json::array());
    d["analytics"] = std::exchange(analytics_, json::array());
    d["trace"] = std::exchange(trace_, json::array());
    json buttons = json::array();
    for (const auto& b : visibleButtons()) {
        buttons.push_back({{"label", b.label},
                           {"texture", b.texture},
                           {"x", b.x},
                           {"y", b.y},
                           {"touchable", b.touchable}});
    }
    d["buttons"] = buttons;
    json texts = json::array();
    collectTexts(platform_->stage(), texts);
    d["texts"] = texts;
    d["match"] = training::Game::_instance ? training::Game::_instance->dumpState() : json(nullptr);
    return d;
}

bool Driver::screenshot(const std::string& path, std::string* error) {
    return platform_->screenshot(path, error);
}

int Driver::runScript(std::istream& script, std::ostream& out, std::ostream& err) {
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& message) {
        err << "error: line " << number << ": " << message << "\n";
        return 2;
    };
    while (std::getline(script, line)) {
        ++number;
        std::istringstream words(line);
        std::string command;
        if (!(words >> command) || command[0] == '#') continue;
        std::string rest;
        std::getline(words >> std::ws, rest);
        std::istringstream args(rest);
        auto numbers = [&](int count, double* values) {
            for (int i = 0; i < count; ++i) {
                if (!(args >> values[i])) return false;
            }
            std::string extra;
            return !(args >> extra);
        };
        double v[2] = {0, 0};
        std::string error;
        if (command == "wait") {
            if (!numbers(1, v) || v[0] < 0) return fail("wait takes a number of milliseconds");
            wait(v[0]);
        } else if (command == "steps") {
            if (!numbers(1, v) || v[0] < 0 || v[0] != std::floor(v[0])) {
                return fail("steps takes a whole number");
            }
            steps(static_cast<int>(v[0]));
        } else if (command == "tap" || command == "down" || command == "move" ||
                   command == "up" || command == "hover") {
            if (!numbers(2, v)) return fail(command + " takes X Y in canvas units");
            const float x = static_cast<float>(v[0]), y = static_cast<float>(v[1]);
            if (command == "tap") {
                tap(x, y);
            } else {
                const auto p = command == "down"   ? engine::TouchPhase::Began
                               : command == "move" ? engine::TouchPhase::Moved
                               : command == "up"   ? engine::TouchPhase::Ended
                                                   : engine::TouchPhase::Hover;
                phase(p, x, y);
            }
        } else if (command == "press") {
            if (rest.empty()) return fail("press takes the text of a button");
            if (!press(rest, &error)) return fail(error);
        } else if (command == "back") {
            if (!back(&error)) return fail(error);
        } else if (command == "tapFigure") {
            if (!numbers(1, v) || v[0] != std::floor(v[0])) return fail("tapFigure takes N");
            if (!tapFigure(static_cast<int>(v[0]), &error)) return fail(error);
        } else if (command == "background" || command == "foreground") {
            if (!rest.empty()) return fail(command + " takes nothing");
            command == "background" ? background() : foreground();
        } else if (command == "resize") {
            if (!numbers(2, v) || v[0] < 1 || v[1] < 1) return fail("resize takes W H in pixels");
            resize(static_cast<int>(v[0]), static_cast<int>(v[1]));
        } else if (command == "restart") {
            if (!restart()) return fail("the application did not show a screen after restart");
        } else if (command == "dump") {
            out << dump().dump() << "\n";
        } else if (command == "screenshot") {
            if (rest.empty()) return fail("screenshot takes a path");
            if (!screenshot(rest, &error)) return fail("screenshot: " + error);
        } else {
            return fail("unknown command \"" + command + "\"");
        }
    }
    return 0;
}

}  // namespace driver

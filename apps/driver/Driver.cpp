#include "apps/driver/Driver.h"

#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include "apps/driver/MatchDump.h"
#include "common/GameFactory.h"
#include "engine/display/Stage.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "training/Main.h"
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
    o.design = apps::gameDesign();
    engine::Log::setEnabled(options_.trace);
    platform_ = std::make_unique<engine::HeadlessPlatform>(o);
    state_ = std::make_unique<StateDump>(*platform_, [this] { return storeOnDisk(); });
    platform_->start([this](engine::Platform& p) -> std::unique_ptr<engine::Application> {
        return std::make_unique<Main>(p, options_.openMode);
    });
}

Driver::~Driver() {
    platform_.reset();
    state_.reset();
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
    // Canvas units to device pixels, as the game's root is fitted.
    const auto& v = platform_->stage().viewport();
    const auto s = static_cast<float>(v.scale);
    platform_->touch(phase, static_cast<float>(v.originX) + x * s,
                     static_cast<float>(v.originY) + y * s);
    steps(1);
}

void Driver::tap(float x, float y) {
    phase(engine::TouchPhase::Began, x, y);
    phase(engine::TouchPhase::Ended, x, y);
}

bool Driver::tapButton(const StateDump::Button* button, const std::string& what,
                       std::string* error) {
    if (button == nullptr) {
        if (error) *error = "no visible, touchable button " + what;
        return false;
    }
    tap(button->x, button->y);
    return true;
}

bool Driver::press(const std::string& text, std::string* error) {
    const auto buttons = state_->visibleButtons();
    for (const auto& b : buttons) {
        if (b.touchable && b.label == text) return tapButton(&b, "", error);
    }
    return tapButton(nullptr, "\"" + text + "\"", error);
}

bool Driver::back(std::string* error) {
    const auto buttons = state_->visibleButtons();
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
    if (id < 0 || id >= static_cast<int>(game->outPlayers.size())) {
        if (error) *error = "no outer figure " + std::to_string(id);
        return false;
    }
    const auto p = figurePosition(*game, id);
    tap(p.x, p.y);
    return true;
}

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
    std::ifstream in(platform_->storePath());
    if (!in) return json::object();
    json parsed = json::parse(in, nullptr, false);
    return parsed.is_object() ? parsed : json::object();
}

json Driver::dump() {
    return state_->dump();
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
        } else if (command == "tap" || command == "down" || command == "move" || command == "up" ||
                   command == "hover") {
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
            out << dump().dump() << std::endl;  // flushed: a program may be reading along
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

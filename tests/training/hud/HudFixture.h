#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/anim/Timers.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/Texture.h"
#include "engine/assets/TextureAtlas.h"
#include "engine/audio/SilentBackend.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Host.h"
#include "engine/platform/MemoryStore.h"
#include "training/Assets.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/game/Game.h"

namespace training::hud_testing {

// A shell with no window, no files and a recording sound backend, on a 640 x 960 surface
// (one device pixel per canvas unit).
class TestShell : public engine::Host {
  public:
    TestShell() : Host(640, 960, 7, Main::designSize) { setAudio(&sound); }
    ~TestShell() override { stopApplication(); }

    std::unique_ptr<engine::Store> openStore(const std::string&,
                                             const engine::DocumentKeys&) override {
        return std::make_unique<engine::MemoryStore>();
    }
    void openURL(const std::string&) override {}
    std::string assetRoot() const override { return "/nonexistent"; }

    engine::SilentBackend sound;
};

// The real root on that shell, with textures made in memory instead of the asset files, so
// HUD pieces run on the same juggler, timers and layers as in the game. Time moves by whole
// steps of 1/60 s; touches are in canvas units.
class HudFixture : public ::testing::Test {
  protected:
    static constexpr const char* kSounds[] = {"btnSnd", "HighscoreSnd", "musicSnd", "bgSnd"};

    void SetUp() override {
        for (const char* id : kSounds) shell.sound.define(id, 1.0);
        shell.startApplication([](engine::Platform& p) { return std::make_unique<Main>(p); });
        ASSERT_NE(Main::_instance, nullptr);
        // The menu batch would come from files; these tests bring their own textures.
        Assets::reset();
        Assets::manager = std::make_shared<engine::AssetManager>();
        shell.sound.clearCalls();
        Game::numGames = 0;
    }

    void TearDown() override {
        shell.stopApplication();
        Game::numGames = 0;
    }

    static engine::TexturePtr blank(int w, int h) {
        engine::PixelData pixels;
        pixels.width = w;
        pixels.height = h;
        pixels.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0xFF);
        return engine::Texture::fromPixels(std::move(pixels));
    }

    static void addTexture(const std::string& name, int w, int h) {
        Assets::manager->addTexture(name, blank(w, h));
    }

    // "paper0".."paper8", `frames` frames of 10 x 10 each, named paperS_FF.
    static engine::TextureAtlasPtr paperAtlas(int frames = 18) {
        auto atlas = std::make_shared<engine::TextureAtlas>(blank(10 * frames, 10 * 9));
        for (int style = 0; style < 9; ++style) {
            for (int f = 0; f < frames; ++f) {
                const std::string name =
                    "paper" + std::to_string(style) + "_" + (f < 10 ? "0" : "") + std::to_string(f);
                atlas->addRegion(name, {10.0f * f, 10.0f * style, 10, 10});
            }
        }
        return atlas;
    }

    void runSteps(int n) { shell.runSteps(n); }
    void runSeconds(double s) { shell.runSteps(static_cast<int>(std::lround(s * 60))); }
    double nowMs() const { return Main::_instance->getTimer(); }

    // A tap (began and ended) at a canvas point, delivered over the next step.
    void tap(float x, float y) {
        shell.queueTouch(engine::TouchPhase::Began, x, y);
        shell.queueTouch(engine::TouchPhase::Ended, x, y);
        runSteps(1);
    }

    // The plays that started, by id, with their gains.
    std::vector<double> playsOf(const std::string& id) const {
        std::vector<double> gains;
        for (const auto& call : shell.sound.calls()) {
            if (call.kind == engine::SilentBackend::CallKind::Play && call.id == id) {
                gains.push_back(call.gain);
            }
        }
        return gains;
    }

    // The game's juggler, on which every owner hangs its own.
    engine::Juggler& juggler() { return Main::_instance->juggler(); }
    engine::Timers& timers() { return shell.timers(); }
    static engine::Sprite& layer(int index) { return *RenderEngine::layers.at(index); }

    // Canvas angles in radians, compared as directions.
    static double angleGap(double a, double b) {
        const double d = std::remainder(a - b, 2 * 3.141592653589793);
        return std::abs(d);
    }

    TestShell shell;
};

}  // namespace training::hud_testing

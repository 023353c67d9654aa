#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/Texture.h"
#include "engine/assets/TextureAtlas.h"
#include "engine/audio/SilentBackend.h"
#include "engine/platform/Host.h"
#include "engine/platform/Log.h"
#include "engine/platform/MemoryStore.h"
#include "training/Assets.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/Utils.h"
#include "training/game/Ball.h"
#include "training/game/Game.h"
#include "training/game/Player.h"

namespace training::test {

// The shell of a test: virtual clock and seeded random, nothing on disk.
class TestHost : public engine::Host {
  public:
    TestHost() : engine::Host(640, 960, 7, Main::designSize) { setAudio(&audio_); }
    ~TestHost() override { stopApplication(); }
    std::unique_ptr<engine::Store> openStore(const std::string&,
                                             const engine::DocumentKeys&) override {
        return std::make_unique<engine::MemoryStore>();
    }
    void openURL(const std::string&) override {}
    std::string assetRoot() const override { return "/nonexistent-player-test-assets"; }

  private:
    engine::SilentBackend audio_;
};

// Collects trace lines while it lives.
class Trace {
  public:
    Trace() {
        engine::Log::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~Trace() { engine::Log::setSink({}); }
    int count(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;
};

constexpr int kTeamFrameWidth = 40, kTeamFrameHeight = 60;
constexpr int kDefenderFrameWidth = 30, kDefenderFrameHeight = 50;

// Frame counts of the test art, as the logic expects of the real sheets.
struct ArtFrames {
    int idle = 4, side = 16, pass = 10, defender = 60;
};

inline engine::TexturePtr solidTexture(int w, int h) {
    engine::PixelData pixels;
    pixels.width = w;
    pixels.height = h;
    pixels.rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
    return engine::Texture::fromPixels(std::move(pixels));
}

inline std::string frameName(const std::string& prefix, int i) {
    char digits[12];  // any int, sign and terminator included
    std::snprintf(digits, sizeof digits, "%04d", i);
    return prefix + digits;
}

// The ten player atlases, built in memory: 1..5 with every team type, 6..10 the defenders.
inline std::vector<engine::TextureAtlasPtr> makePlayerAtlases(const ArtFrames& f = {}) {
    std::vector<engine::TextureAtlasPtr> atlases(11);
    const auto sheet = solidTexture(64, 64);
    for (int n = 1; n <= 5; ++n) {
        auto team =
            std::make_shared<engine::TextureAtlas>(sheet, "player" + std::to_string(n) + "1");
        const std::string number = "Player_0" + std::to_string(n) + "_";
        const std::pair<const char*, int> types[] = {{"Idle", f.idle},
                                                     {"Left", f.side},
                                                     {"Right", f.side},
                                                     {"LeftPass", f.pass},
                                                     {"RightPass", f.pass}};
        for (const auto& [type, count] : types) {
            for (int i = 0; i < count; ++i) {
                team->addRegion(frameName(type + number, i),
                                {0, 0, kTeamFrameWidth, kTeamFrameHeight});
            }
        }
        atlases[static_cast<std::size_t>(n)] = team;
        auto defender = std::make_shared<engine::TextureAtlas>(sheet, "In" + std::to_string(n));
        for (int i = 0; i < f.defender; ++i) {
            defender->addRegion(frameName(number, i),
                                {0, 0, kDefenderFrameWidth, kDefenderFrameHeight});
        }
        atlases[static_cast<std::size_t>(n + 5)] = defender;
    }
    return atlases;
}

// A running application with a match object whose fields a test sets by hand; figures and
// ball are made and stepped by the test as the match's frame loop would.
class MatchTest : public ::testing::Test {
  protected:
    static constexpr float kScale = 0.8f;
    const engine::Point kCentre{320, 480};

    void SetUp() override {
        host_.startApplication([](engine::Platform& p) { return std::make_unique<Main>(p); });
        // No menu batch: the test hands out its own textures.
        Assets::reset();
        Assets::manager = std::make_shared<engine::AssetManager>();
        const auto sheet = solidTexture(32, 32);
        for (int i = 0; i < 4; ++i) Assets::manager->addTexture(frameName("football", i), sheet);
        Assets::manager->addTexture("ballShadow", solidTexture(24, 12));
        Assets::manager->addTexture("indicator", solidTexture(20, 20));
        Assets::manager->addTexture("playerCircle", solidTexture(60, 30));
        Assets::playerAtlases = makePlayerAtlases();
        // A clock well past 0, so waits counted from a figure's gotBallTime of 0 are over.
        host_.runSteps(60);

        game_ = std::make_unique<Game>();
        Game::_instance = game_.get();
        game_->startPoint = kCentre;
        game_->objectScale = kScale;
    }

    void TearDown() override {
        for (auto& p : game_->outPlayers) p->disposeMe();
        for (auto& p : game_->inPlayers) p->disposeMe();
        if (game_->ball) game_->ball->disposeMe();
        game_->outPlayers.clear();
        game_->inPlayers.clear();
        game_->myPlayer.reset();
        game_->ball.reset();
        game_->playerWithBall.reset();
        game_->selectedPlayer.reset();
        game_->emptyPlayer.reset();
        if (Game::_instance == game_.get()) Game::_instance = nullptr;
        game_.reset();
        Assets::playerAtlases.clear();
    }

    // Team figures at the given angles, in list order; figure `user` is the user's.
    std::vector<PlayerPtr> makeTeam(const std::vector<double>& angles, int user = 1) {
        const double maxAngle = 360.0 / static_cast<double>(angles.size()) / 2.5;
        for (std::size_t i = 0; i < angles.size(); ++i) {
            Record r = {{"type", "playerOut"},
                        {"scale", kScale},
                        {"id", i},
                        {"isPlayer", static_cast<int>(i) == user},
                        {"angle", angles[i]},
                        {"maxAngle", maxAngle}};
            game_->outPlayers.push_back(std::make_shared<Player>(r));
        }
        game_->numOutPlayers = static_cast<int>(angles.size());
        game_->anglePerPlayer = 360.0 / static_cast<double>(angles.size());
        if (user >= 0 && user < static_cast<int>(angles.size())) {
            game_->myPlayer = game_->outPlayers[static_cast<std::size_t>(user)];
        }
        return game_->outPlayers;
    }

    PlayerPtr makeDefender(int id = 0) {
        Record r = {{"type", "playerIn"}, {"scale", kScale}, {"id", id}};
        auto p = std::make_shared<Player>(r);
        p->inSpeed = 90 + 90 * id;
        game_->inPlayers.push_back(p);
        game_->numInPlayers = static_cast<int>(game_->inPlayers.size());
        return p;
    }

    std::shared_ptr<Ball> makeBall() {
        game_->ball = std::make_shared<Ball>(Record{{"scale", kScale}});
        return game_->ball;
    }

    // What the match's drawing step does: the ball drawn 16 up and left of its position.
    void drawBall() {
        auto& b = *game_->ball;
        b.setX(b.position.x - static_cast<float>(b.radius));
        b.setY(b.position.y - static_cast<float>(b.radius));
    }

    // One match step: the updates, then the platform's step (clips, tweens, clock).
    void step(const std::function<void()>& updates, int n = 1) {
        for (int i = 0; i < n; ++i) {
            updates();
            host_.runSteps(1);
        }
    }

    // The match's juggler, where figures and ball run their clips and flights.
    engine::Juggler& juggler() { return game_->scope().juggler(); }
    Game& game() { return *game_; }

    TestHost host_;
    std::unique_ptr<Game> game_;
};

}  // namespace training::test

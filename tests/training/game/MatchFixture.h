#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "apps/driver/MatchDump.h"
#include "tests/training/AppFixture.h"
#include "training/Main.h"
#include "training/ModeSelection.h"
#include "training/game/Ball.h"
#include "training/game/Game.h"
#include "training/game/Player.h"
#include "training/particles/Particles.h"

namespace training::testing {

// The real application with a match of one mode open, built and about to play its first
// pass. Tests reach into the match through Game::_instance, as the figures and ball do.
class MatchFixture : public AppFixture {
  protected:
    // Opens a match of the mode the way the mode selection would; false when none is built.
    bool open(const std::string& mode, driver::Driver::Options options = {}) {
        if (!driver && !start(options)) return false;
        Main::_instance->gotoScreen(ScreenId::Game, ModeSelection::matchRecord(mode));
        for (int i = 0; i < 600; ++i) {
            if (Game::_instance != nullptr && Game::_instance->ball) return true;
            driver->steps(1);
        }
        return false;
    }

    Game& game() const { return *Game::_instance; }
    Player& figure(int id) const { return *game().outPlayers.at(id); }
    Player& defender(int id) const { return *game().inPlayers.at(id); }
    static int idOf(const PassTargetPtr& t) {
        const Player* p = Game::asPlayer(t);
        return p != nullptr ? p->id() : -1;
    }

    // Play runs for this many ms of game time.
    void waitMs(double ms) { driver->wait(ms); }

    // Keeps the team-mates from passing on their own, so the holder stays put.
    void holdTheBall() { game().cpuCanPass = false; }

    // The floating texts emitted since `from` (an index into the live list).
    std::vector<ParticleRecord> textsSince(std::size_t from) const {
        std::vector<ParticleRecord> out;
        for (std::size_t i = from; i < Particles::particle.size(); ++i) {
            out.push_back(Particles::particle[i]->data());
        }
        return out;
    }

    static double distance(engine::Point a, engine::Point b) {
        return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
    }
};

}  // namespace training::testing

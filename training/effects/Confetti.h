#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Serial.h"
#include "engine/anim/Timers.h"
#include "engine/assets/Texture.h"
#include "engine/assets/TextureAtlas.h"
#include "engine/display/Sprite.h"
#include "training/ScreenScope.h"
#include "training/effects/Paper.h"

namespace training {

// A shower of paper pieces for a new best score. While it runs, a timer drops `unit` papers
// every `interval` ms from a band `bw` wide centred on the origin; each falls to `bh` - 25,
// turning once and fading at the end, then takes itself away. Stopping ends the drops only:
// papers in the air finish their fall.
class Confetti : public engine::Sprite {
  public:
    static constexpr double interval = 30;        // ms between drops
    static constexpr double time = 0.3;           // s, the fade at the end of a fall
    static constexpr double duration = 8 * time;  // s, one fall
    static constexpr float START_Y = -25;
    // Paper styles to draw from: style 0 comes twice as often as each other one.
    static constexpr std::array<int, 10> ids{0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    static constexpr int NUM_STYLES = 9;

    // The falls and the drop timer live in a scope under the owner's (none: the root's).
    Confetti(unsigned bw, unsigned bh, std::vector<double> scales = {}, unsigned unit = 1,
             ScreenScope* owner = nullptr);
    ~Confetti() override;

    // Keeps the atlas that holds the paper frames ("paper0".."paper8").
    void setup(engine::TexturePtr texture, engine::TextureAtlasPtr atlas);
    // Starts the drops; nothing while they run already.
    void start();
    // Ends the drops; a second call does nothing.
    void stop();
    // A still picture of the shower: n papers lying across the band and the fall height, not
    // moving, no drops; they stay until disposeMe.
    void showStill(std::size_t n);
    // Ends the drops and takes every paper away at once, cancelling their falls.
    void disposeMe();

    bool running() const { return timer_ != engine::Timers::kNone; }
    // Papers in the air.
    std::size_t numPapers() const { return falling_.size(); }
    // Where the falls and the papers' clips run.
    engine::Juggler& juggler() { return scope_.juggler(); }

    const unsigned bw, bh, unit;
    const std::vector<double> scales;

  private:
    struct Fall {
        PaperPtr paper;
        std::shared_ptr<engine::Serial> timeline;
    };

    void tick();
    void dropPaper(int style, double scale);
    void fall(const PaperPtr& paper);
    void land(const Paper* paper);

    ScreenScope scope_;
    engine::TextureAtlasPtr atlas_;
    std::array<std::vector<engine::TexturePtr>, NUM_STYLES> frames_;
    std::uint32_t reportedStyles_ = 0;  // styles without frames, logged once each
    engine::Timers::Handle timer_ = engine::Timers::kNone;
    std::vector<Fall> falling_;
};

using ConfettiPtr = std::shared_ptr<Confetti>;

}  // namespace training

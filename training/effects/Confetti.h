#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/anim/Timers.h"
#include "engine/assets/Texture.h"
#include "engine/assets/TextureAtlas.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Painter.h"
#include "training/ScreenScope.h"
#include "training/effects/Paper.h"

namespace training {

// A shower of paper pieces for a new best score. While it runs, a timer drops `unit` papers
// every `interval` ms from a band `bw` wide centred on the origin; each falls to `bh` - 25,
// turning once and fading at the end, then takes itself away. Stopping ends the drops only:
// papers in the air finish their fall.
//
// The papers are a pool of plain records in drop order (the newest drawn on top), moved by one
// update on the shower's juggler and drawn by the shower itself, one quad each, so the whole
// shower is one display object and one batch. Once the pool has room for a full shower (made
// with the shower), dropping, moving and landing allocate nothing.
class Confetti : public engine::DisplayObject {
  public:
    static constexpr double interval = 30;        // ms between drops
    static constexpr double time = 0.3;           // s, the fade at the end of a fall
    static constexpr double duration = 8 * time;  // s, one fall
    static constexpr float START_Y = -25;
    static constexpr float PAPER_FPS = 30;
    static constexpr float START_ALPHA = 0.999f;
    // Paper styles to draw from: style 0 comes twice as often as each other one.
    static constexpr std::array<int, 10> ids{0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    static constexpr int NUM_STYLES = 9;
    // The moment a still picture of the shower shows by default: the band full of papers.
    static constexpr double STILL_MOMENT = 1.5;  // s after the start

    // The falls and the drop timer live in a scope under the owner's (none: the root's).
    Confetti(unsigned bw, unsigned bh, std::vector<double> scales = {}, unsigned unit = 1,
             ScreenScope* owner = nullptr);
    ~Confetti() override;

    // Keeps the atlas that holds the paper frames ("paper0".."paper8").
    void setup(engine::TexturePtr texture, engine::TextureAtlasPtr atlas);
    // Starts the drops (and, after showStill, the motion again); nothing while they run.
    void start();
    // Ends the drops; a second call does nothing.
    void stop();
    // Ends the drops and takes every paper away at once, cancelling their falls.
    void disposeMe();
    // A still picture instead of a moving shower (for players who ask for less motion): takes
    // the papers away, then shows them where a shower started `seconds` ago would have them
    // (drops, falls and landings as a running one, with the same random draws), and holds them
    // there: no drops, no motion, until start() or disposeMe().
    void showStill(double seconds = STILL_MOMENT);
    bool still() const { return still_; }

    bool running() const { return timer_ != engine::Timers::kNone; }
    // Papers in the air.
    std::size_t numPapers() const { return count_; }
    // A paper in the air by its place in drop order (0: the oldest, drawn first).
    const Paper& paper(std::size_t place) const;
    // The frame a paper shows now (none when its style has no frames).
    const engine::Texture* textureOf(const Paper& paper) const;
    // Frames of a style's animation.
    int numFrames(int style) const;
    // Where the falls run.
    engine::Juggler& juggler() { return scope_.juggler(); }
    // Papers the pool holds without growing.
    std::size_t capacity() const { return pool_.size(); }

    const unsigned bw, bh, unit;
    const std::vector<double> scales;

    engine::Rectangle getBounds(const engine::DisplayObject* targetSpace) const override;
    engine::DisplayObject* hitTest(engine::Point) override { return nullptr; }
    void render(engine::Painter& painter, const engine::Matrix& toStage, float alpha,
                engine::BlendMode inherited) const override;

  private:
    // The one update of every paper, on the scope's juggler while papers fall.
    struct Motion : engine::Animatable {
        explicit Motion(Confetti& c) : confetti(c) {}
        void advanceTime(double seconds) override { confetti.advance(seconds); }
        Confetti& confetti;
    };

    void tick();
    void dropPaper(int style, double scale);
    void advance(double seconds);
    void move(Paper& paper, double seconds) const;
    void setMoving(bool moving);
    Paper& slot(std::size_t place) { return pool_[(head_ + place) % pool_.size()]; }
    // Where the paper's frame lies in the shower's space.
    engine::Matrix paperMatrix(const Paper& paper) const;

    ScreenScope scope_;
    engine::TextureAtlasPtr atlas_;
    std::array<std::vector<engine::TexturePtr>, NUM_STYLES> frames_;
    std::uint32_t reportedStyles_ = 0;  // styles without frames, logged once each
    engine::Timers::Handle timer_ = engine::Timers::kNone;
    std::shared_ptr<Motion> motion_;
    bool moving_ = false;  // motion_ is on the juggler
    bool still_ = false;
    // A ring of papers in drop order: every fall lasts as long, so the oldest lands first.
    std::vector<Paper> pool_;
    std::size_t head_ = 0, count_ = 0;
    mutable std::vector<engine::Vertex> quads_;  // the papers' quads of a frame, reused
};

using ConfettiPtr = std::shared_ptr<Confetti>;

}  // namespace training

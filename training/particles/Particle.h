#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/Serial.h"
#include "engine/anim/Tween.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "training/controls/TextOutline.h"

namespace training {

// What a floating text shows and where: the centre of the text in canvas units.
struct ParticleRecord {
    double x = 0;
    double y = 0;
    std::string text;
    std::uint32_t color = 0xFFFFFF;
};

// A text that rises from a point and fades away: points won, seconds lost; a dark outline
// keeps it legible on the pitch and over the figures (it lies on the UI layer, above them). It
// runs by itself on the root's juggler from the moment it is built; Particles takes it away once
// it has faded out.
class Particle : public engine::Sprite {
  public:
    static constexpr float BOX_WIDTH = 520;
    static constexpr float BOX_HEIGHT = 50;
    static constexpr float RISE = 60;         // per half of the flight
    static constexpr double RISE_TIME = 0.5;  // each half
    static constexpr double HOLD_TIME = 0.1;  // between the halves
    // The text stays 10 inside the canvas: at the far edges the whole box, at the near ones
    // the centre.
    static constexpr float MARGIN = 10;

    explicit Particle(const ParticleRecord& record);
    ~Particle() override;

    // True once the text has faded out.
    bool update() const { return myState == 1; }
    // Shows another text from the start of its flight, as a new one made with that record
    // would: the same text field and outline, its animation run again (Particles' pool). Not
    // once cleared.
    void restart(const ParticleRecord& record);
    // Stops the flight where it is, the text kept.
    void stop() { cancelAnimation(); }
    // Stops the animation and removes and releases the text field.
    void clearMe();

    const ParticleRecord& data() const { return data_; }
    const engine::TextFieldPtr& textField() const { return textField_; }
    int state() const { return myState; }

  private:
    // From the record: the place, transparent, the flight started on the root's juggler.
    void start();
    void cancelAnimation();

    ParticleRecord data_;
    engine::TextFieldPtr textField_;
    std::shared_ptr<engine::Serial> animation_;
    engine::TweenPtr riseIn_, riseOut_;
    int myState = 0;
};

using ParticlePtr = std::shared_ptr<Particle>;

}  // namespace training

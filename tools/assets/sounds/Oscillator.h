#pragma once

namespace assets::sound {

// A phase-accumulating oscillator. Saw and square are band-limited with PolyBLEP corrections
// at their jumps, so high notes do not alias into inharmonic whistles.
class Oscillator {
  public:
    enum class Wave { Sine, Saw, Square, Triangle };

    // phase in cycles [0, 1); pulseWidth is the high part of a square's cycle.
    explicit Oscillator(Wave wave, double phase = 0, double pulseWidth = 0.5);

    // The next sample at this frequency, in [-1, 1] (a little over at band-limited edges).
    float next(double hz);

  private:
    Wave wave_;
    double phase_;
    double width_;
};

}  // namespace assets::sound

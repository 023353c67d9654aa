#pragma once

namespace assets::sound {

// A second-order filter after the Audio EQ Cookbook (R. Bristow-Johnson). Its frequency can
// be moved while it runs (sweeps, wah), keeping its state.
class Biquad {
  public:
    enum class Kind { LowPass, HighPass, BandPass, Peak };

    Biquad(Kind kind, double hz, double q = 0.7071, double gainDb = 0);
    void tune(double hz, double q);
    void tune(double hz) { tune(hz, q_); }
    float process(float x);

  private:
    Kind kind_;
    double q_, gainDb_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace assets::sound

#pragma once

namespace engine {

// An easing: maps linear progress t in [0, 1] to eased progress, 0 at t = 0 and 1 at t = 1.
using Transition = double (*)(double t);

// The easings the game names. In: slow start; out: slow end; in-out: slow at both ends.
class Transitions {
  public:
    static double linear(double t);
    static double quadIn(double t);
    static double quadOut(double t);  // 1 - (1 - t)^2, the default of every tween
    static double quadInOut(double t);
    static double quintIn(double t);
    static double quintOut(double t);
    static double quintInOut(double t);
    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);
};

// What a tween uses when it names no easing.
inline constexpr Transition kDefaultTransition = &Transitions::quadOut;

}  // namespace engine

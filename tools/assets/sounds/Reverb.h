#pragma once

#include <utility>
#include <vector>

namespace assets::sound {

// A small room after Schroeder and Moorer, as in Freeverb: eight damped feedback combs in
// parallel, then four allpasses, a slightly different set per side for width.
class Reverb {
  public:
    // room: 0 (short) to 1 (long tail); damping: 0 (bright) to 1 (dull).
    Reverb(double room, double damping);
    // Mono in, the wet signal of both sides out.
    std::pair<float, float> process(float in);

  private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float low = 0;  // the damping low-pass inside the feedback
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    static float run(Comb& c, float in, float feedback, float damping);
    static float run(Allpass& a, float in);

    float feedback_, damping_;
    std::vector<Comb> combs_[2];
    std::vector<Allpass> allpasses_[2];
};

}  // namespace assets::sound

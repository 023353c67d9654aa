#pragma once

#include <cstdint>

namespace assets::art {

// A small seeded generator: the same seed draws the same pictures on every machine.
class Noise {
  public:
    explicit Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
    std::uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1DULL;
    }
    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

  private:
    std::uint64_t state_;
};

// Smooth value noise in [0, 1] over the plane, period-free, from a hash of the lattice.
double valueNoise(double x, double y, std::uint32_t seed);

}  // namespace assets::art

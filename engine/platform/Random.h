#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one uniform source of random numbers in [0, 1). Seeded, it gives the same sequence on
// every platform and compiler (the double is built from the generator's raw bits, not by a
// library distribution whose algorithm is unspecified).
class Random {
  public:
    Random();  // seeded from the system's random device
    explicit Random(std::uint64_t seed);

    double next();
    void reseed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

  private:
    std::uint64_t seed_;
    std::mt19937_64 engine_;
};

}  // namespace engine

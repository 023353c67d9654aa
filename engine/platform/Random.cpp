#include "engine/platform/Random.h"

namespace engine {

namespace {

std::uint64_t deviceSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

Random::Random() : Random(deviceSeed()) {}

Random::Random(std::uint64_t seed) : seed_(seed), engine_(seed) {}

double Random::next() {
    // The top 53 bits fill a double's mantissa exactly: multiples of 2^-53 in [0, 1).
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

void Random::reseed(std::uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

}  // namespace engine

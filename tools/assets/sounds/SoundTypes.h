#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace assets::sound {

constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979323846;
constexpr double TAU = 2 * PI;

// One channel of samples, full scale at +-1.
using Signal = std::vector<float>;

// Channels of equal length: one for effects, two for the loops.
struct Sound {
    std::vector<Signal> channels;

    std::int64_t frames() const { return channels.empty() ? 0 : std::ssize(channels[0]); }
    double seconds() const { return static_cast<double>(frames()) / RATE; }
};

inline std::int64_t framesOf(double seconds) {
    return std::llround(seconds * RATE);
}

}  // namespace assets::sound

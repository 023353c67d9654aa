// The two sides must stay apart for a player who cannot tell red from green. A match's
// screenshot is turned into what a protanope and a deuteranope see, with the simulation
// matrices of Machado, Oliveira and Fernandes (2009, "A Physiologically-based Model for
// Simulation of Color Vision Deficiency"), severity 1.0, applied to linear RGB; the kits of
// the team-mates and of the defenders - the colour each shows most - must then still differ
// clearly in lightness (CIE L*).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "tests/screenshots/ScreenshotCheck.h"
#include "tests/training/AppFixture.h"

namespace training::testing {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};

double linear(int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double encoded(double v) {
    return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

// A colour as seen through the matrix: linear RGB, clamped.
std::array<double, 3> seen(Shot::Rgb c, const Matrix& m) {
    const std::array<double, 3> in{linear(c.r), linear(c.g), linear(c.b)};
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) out[i] += m[i][j] * in[j];
        out[i] = std::clamp(out[i], 0.0, 1.0);
    }
    return out;
}

// CIE L* of a linear RGB colour.
double lightness(const std::array<double, 3>& v) {
    const double y = 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
    return y > 0.008856 ? 116 * std::cbrt(y) - 16 : 903.3 * y;
}

// The lightness of the colour a figure's kit shows most, standing at (x, y) (its feet): of
// the pixels of its upper body that are not the pitch, as seen, the most common colour
// (in steps of an eighth per channel), its mean lightness.
double kitLightness(const Shot& shot, float x, float y, const Matrix& m) {
    std::map<int, std::pair<int, double>> buckets;  // count, sum of L*
    for (int py = static_cast<int>(y) - 70; py < static_cast<int>(y) - 35; ++py) {
        for (int px = static_cast<int>(x) - 12; px < static_cast<int>(x) + 12; ++px) {
            if (px < 0 || py < 0 || px >= shot.pixels.width || py >= shot.pixels.height) continue;
            const auto c = shot.at(px, py);
            if (Shot::pitchGreen(c)) continue;
            const auto v = seen(c, m);
            int key = 0;
            for (double channel : v)
                key = key * 8 + std::min(7, static_cast<int>(encoded(channel) * 8));
            auto& b = buckets[key];
            ++b.first;
            b.second += lightness(v);
        }
    }
    if (buckets.empty()) return -1;
    const auto most = std::max_element(
        buckets.begin(), buckets.end(),
        [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
    return most->second.second / most->second.first;
}

class ColourBlindKits : public AppFixture {};

TEST_F(ColourBlindKits, TeamMatesAndDefendersDifferInLightnessForProtanAndDeutanVision) {
    driver::Driver::Options o;
    o.openMode = "5v2";
    o.seed = 3;
    ASSERT_TRUE(start(o));
    driver->wait(2200);  // the first decision pause: everybody stands
    const std::string path = std::string(TAMSINOR_SCREENSHOT_DIR) + "/kits-5v2.png";
    std::string error;
    ASSERT_TRUE(driver->screenshot(path, &error)) << error;
    const auto match = driver->dump().at("match");
    const Shot shot = readShot(path);
    struct Vision {
        const char* name;
        Matrix m;
    };
    for (const Vision& v :
         {Vision{"protanopia", kProtanopia}, Vision{"deuteranopia", kDeuteranopia}}) {
        SCOPED_TRACE(v.name);
        // Every team-mate's kit against every defender's: the blue shirts stand well above
        // the dark shirts under the bibs.
        double darkestMate = 100, lightestDefender = 0;
        for (const auto& p : match.at("outPlayers"))
            darkestMate = std::min(darkestMate, kitLightness(shot, p.at("x"), p.at("y"), v.m));
        for (const auto& p : match.at("inPlayers")) {
            lightestDefender =
                std::max(lightestDefender, kitLightness(shot, p.at("x"), p.at("y"), v.m));
        }
        // Apart by a fifth of the lightness scale.
        EXPECT_GT(darkestMate - lightestDefender, 20)
            << "darkest team-mate " << darkestMate << ", lightest defender " << lightestDefender;
    }
}

}  // namespace
}  // namespace training::testing

// The delivered sounds, read back through the engine's decoder as the game plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/SilentBackend.h"
#include "engine/audio/SoundDecoder.h"
#include "tests/assets/DeliveredAssets.h"

namespace assets::test {
namespace {

struct ExpectedSound {
    const char* id;
    int channels;
    double shortest, longest;  // seconds
    bool loop;
};

// Every id the game registers, as what it is: effects mono, the two loops stereo.
constexpr ExpectedSound SOUNDS[] = {
    {"whistleSnd", 1, 0.4, 1.5, false},   {"kick1Snd", 1, 0.1, 0.6, false},
    {"kick2Snd", 1, 0.1, 0.6, false},     {"kick3Snd", 1, 0.1, 0.6, false},
    {"btnSnd", 1, 0.02, 0.2, false},      {"winSnd", 1, 0.8, 3.0, false},
    {"FailSnd", 1, 0.8, 3.0, false},      {"ApplauseSnd", 1, 1.5, 5.0, false},
    {"HighscoreSnd", 1, 1.5, 4.0, false}, {"bgSnd", 2, 8.0, 12.0, true},
    {"musicSnd", 2, 20.0, 30.0, true},
};

std::string pathOf(const std::string& id) {
    return sdFolder() + "/sounds/" + id + ".ogg";
}

engine::PcmSound decoded(const std::string& id) {
    std::string error;
    auto sound = engine::SoundDecoder::decodeFile(pathOf(id), &error);
    EXPECT_TRUE(sound) << error;
    return sound ? std::move(*sound) : engine::PcmSound{};
}

std::vector<float> channel(const engine::PcmSound& sound, int c) {
    const int n = sound.format.channels;
    std::vector<float> x(static_cast<std::size_t>(sound.format.frames));
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = sound.samples[i * n + c] / 32768.0f;
    return x;
}

// How a sample sequence that is played round and round meets itself: the step from the last
// sample to the first, and the change of slope there, against the largest of both within
// 256 frames (6 ms) on either side. A click stands far out of its neighbourhood.
struct Joint {
    double step, nearbyStep, bend, nearbyBend;
    bool smooth() const { return step <= nearbyStep && bend <= nearbyBend; }
};

Joint joint(const std::vector<float>& x) {
    const auto n = static_cast<long>(x.size());
    const auto at = [&](long k) {
        return static_cast<double>(x[static_cast<std::size_t>((k + n) % n)]);
    };
    const auto step = [&](long k) { return std::fabs(at(k) - at(k - 1)); };
    const auto bend = [&](long k) { return std::fabs(at(k + 1) - 2 * at(k) + at(k - 1)); };
    Joint j{step(0), 0, std::max(bend(-1), bend(0)), 0};
    for (long k = 1; k <= 256; ++k) {
        j.nearbyStep = std::max({j.nearbyStep, step(k), step(-k)});
        j.nearbyBend = std::max({j.nearbyBend, bend(k), bend(-1 - k)});
    }
    return j;
}

std::string describe(const Joint& j) {
    std::ostringstream s;
    s << "step " << j.step << " (nearby " << j.nearbyStep << "), bend " << j.bend << " (nearby "
      << j.nearbyBend << ")";
    return s.str();
}

TEST(Sounds, EveryIdDecodesAsWhatItIs) {
    for (const ExpectedSound& expected : SOUNDS) {
        SCOPED_TRACE(expected.id);
        const engine::PcmSound sound = decoded(expected.id);
        EXPECT_EQ(sound.format.channels, expected.channels);
        EXPECT_EQ(sound.format.sampleRate, 44100);
        EXPECT_GE(sound.format.seconds(), expected.shortest);
        EXPECT_LE(sound.format.seconds(), expected.longest);
        int peak = 0;
        for (const std::int16_t s : sound.samples) peak = std::max(peak, std::abs(int{s}));
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_GT(peak, 32767 / 10) << "too quiet to be heard";
    }
}

TEST(Sounds, TheGameLoadsEveryIdWithItsLength) {
    engine::SilentBackend audio;
    for (const ExpectedSound& expected : SOUNDS) {
        SCOPED_TRACE(expected.id);
        ASSERT_TRUE(audio.load(expected.id, pathOf(expected.id)));
        EXPECT_NEAR(audio.length(expected.id), decoded(expected.id).format.seconds(), 1e-9);
    }
}

TEST(Sounds, TheThreeKicksAreDifferentSounds) {
    const auto k1 = decoded("kick1Snd").samples, k2 = decoded("kick2Snd").samples,
               k3 = decoded("kick3Snd").samples;
    EXPECT_NE(k1, k2);
    EXPECT_NE(k2, k3);
    EXPECT_NE(k1, k3);
}

TEST(Sounds, LoopsJoinWithoutAJump) {
    for (const ExpectedSound& expected : SOUNDS) {
        if (!expected.loop) continue;
        const engine::PcmSound sound = decoded(expected.id);
        for (int c = 0; c < sound.format.channels; ++c) {
            const Joint j = joint(channel(sound, c));
            EXPECT_TRUE(j.smooth()) << expected.id << " channel " << c << ": " << describe(j);
        }
    }
}

// The check above has teeth: the crowd bed, a steady texture, cut short at points that are no
// loop points, jumps where the cut end meets the start. (In the music, drums and hi-hats make
// steps this large all the time, so a cut can hide there; its joint is smooth by making.)
TEST(Sounds, TheJointCheckFindsTheJumpOfACutThatIsNoLoopPoint) {
    const std::vector<float> bed = channel(decoded("bgSnd"), 0);
    for (const double cut : {0.3, 0.55, 0.8}) {
        const std::vector<float> part(bed.begin(),
                                      bed.begin() + static_cast<long>(cut * bed.size()));
        const Joint j = joint(part);
        EXPECT_FALSE(j.smooth()) << "cut at " << cut << ": " << describe(j);
    }
}

TEST(Sounds, TheReviewListGivesEveryIdWithItsLength) {
    std::ifstream list(sdFolder() + "/../sounds.txt");
    ASSERT_TRUE(list) << "no sounds.txt beside sd/";
    std::map<std::string, double> listed;
    std::string id;
    double seconds = 0;
    while (list >> id >> seconds) {
        listed[id] = seconds;
        list.ignore(1000, '\n');
    }
    for (const ExpectedSound& expected : SOUNDS) {
        ASSERT_EQ(listed.count(expected.id), 1u) << expected.id;
        EXPECT_NEAR(listed[expected.id], decoded(expected.id).format.seconds(), 0.001)
            << expected.id;
    }
}

}  // namespace
}  // namespace assets::test

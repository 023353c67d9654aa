// OpenAL Soft on its null driver, as on a machine without a sound card (the test environment
// sets ALSOFT_DRIVERS=null): it opens, plays and stops in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/SilentBackend.h"
#include "tests/engine/audio/TestSounds.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/engine/store/TraceCapture.h"

namespace engine {
namespace {

// Accepts the exact value "null" only, not a list that contains it. The pointer is tested first
// because a std::string must not be built from a null pointer.
bool nullDriverChosen() {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    return drivers != nullptr && std::string(drivers) == "null";
}

class OpenAlBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping in SetUp() also skips the test body, so a run without this setting never opens
        // a real sound device from here.
        if (!nullDriverChosen()) GTEST_SKIP() << "run through ctest, which picks the null driver";
        test::writeFile(dir / "blip.wav", test::wavBytes({.frames = 2205}));  // 50 ms
    }
    std::string blip() const { return (dir / "blip.wav").string(); }
    test::TempFolder dir;
    test::TraceCapture trace;
};

TEST_F(OpenAlBackendTest, NullDriverOpensWithEveryChannel) {
    const auto audio = OpenAlBackend::open(OpenAlBackend::Output::Device);
    ASSERT_NE(audio, nullptr) << trace.text();
    EXPECT_EQ(audio->output(), OpenAlBackend::Output::Device);
    EXPECT_FALSE(audio->deviceName().empty());
    EXPECT_EQ(audio->channels(), AudioBackend::CHANNELS);
}

TEST_F(OpenAlBackendTest, PlaysAndStopsAGeneratedWavWithoutError) {
    const auto audio = OpenAlBackend::open(OpenAlBackend::Output::Device);
    ASSERT_NE(audio, nullptr) << trace.text();
    ASSERT_TRUE(audio->load("blip", blip())) << trace.text();
    const auto once = audio->play("blip", 0, 0, 0.5);
    // Starts 10 ms in and repeats 1000 times, about 50 s in all, so it cannot run out by itself
    // before stop() is called.
    const auto looping = audio->play("blip", 10, 1000, 1);
    EXPECT_TRUE(audio->isPlaying(once));
    EXPECT_TRUE(audio->isPlaying(looping));
    audio->setGain(looping, 0.2);
    audio->update(1.0 / 60);
    audio->stop(looping);
    EXPECT_FALSE(audio->isPlaying(looping));
    // Errors on the way would not change the results above, so the trace is searched for them.
    EXPECT_FALSE(trace.has({"failed"})) << trace.text();
}

TEST_F(OpenAlBackendTest, APlaybackEndsOnItsOwnInRealTime) {
    const auto audio = OpenAlBackend::open(OpenAlBackend::Output::Device);
    ASSERT_NE(audio, nullptr) << trace.text();
    ASSERT_TRUE(audio->load("blip", blip()));
    const auto h = audio->play("blip");
    // Generous bound: the device only needs to get to the end of 50 ms.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Ends when the playback does or after five seconds, so a playback that never finishes fails
    // the checks below instead of hanging the run. The sleep lets the device's real time pass, and
    // the clock is steady, so changes to the system time do not matter.
    while (audio->isPlaying(h) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        audio->update(0.005);
    }
    EXPECT_FALSE(audio->isPlaying(h));
    EXPECT_EQ(audio->playingCount(), 0);
}

// Both backends come back as the same base type, so dynamic_cast shows which one was made. The
// inner block destroys the first before the silent one is created.
TEST_F(OpenAlBackendTest, FactoryGivesOpenAlOrTheSilentBackendOnRequest) {
    {
        const auto audio = createAudioBackend(false);
        const auto* openal = dynamic_cast<const OpenAlBackend*>(audio.get());
        ASSERT_NE(openal, nullptr);
        EXPECT_EQ(openal->output(), OpenAlBackend::Output::Device);
    }
    const auto silent = createAudioBackend(true);
    EXPECT_NE(dynamic_cast<const SilentBackend*>(silent.get()), nullptr);
}

}  // namespace
}  // namespace engine

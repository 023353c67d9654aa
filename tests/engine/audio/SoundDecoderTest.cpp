/*
 * Checks that WAV and Ogg Vorbis data become 16-bit samples, and that probing, which yields the
 * format alone, agrees with decoding. Most tests build WAV bytes in memory and pass them through
 * the two small helpers below; others go through files. Unusable input gives an empty result and a
 * reason in the error string.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/SoundDecoder.h"
#include "tests/engine/audio/TestSounds.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

// The result points into the string, so it is valid only while that string lives unchanged.
const std::uint8_t* bytesOf(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

// The last argument is the name that error messages carry, which UnusableDataIsRefusedWithAReason
// looks for.
std::optional<PcmSound> decode(const std::string& bytes, std::string* error = nullptr) {
    return SoundDecoder::decodeMemory(bytesOf(bytes), bytes.size(), error, "test.wav");
}

std::optional<SoundFormat> probe(const std::string& bytes, std::string* error = nullptr) {
    return SoundDecoder::probeMemory(bytesOf(bytes), bytes.size(), error, "test.wav");
}

TEST(SoundDecoderTest, WavSamplesComeOutInterleavedAsStored) {
    for (const int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const test::WavShape shape{.channels = channels, .sampleRate = 22050, .frames = 300};
        const auto sound = decode(test::wavBytes(shape));
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->format.channels, channels);
        EXPECT_EQ(sound->format.sampleRate, 22050);
        EXPECT_EQ(sound->format.frames, 300);
        // Fatal, because the loop below reads up to the last sample.
        ASSERT_EQ(sound->samples.size(), 300u * channels);
        // Covers both ends of the sound and two frames between. Samples of one frame lie side by
        // side: in stereo, frame 17 has its second channel at index 17 * 2 + 1 = 35. The generated
        // sound has the same value in each channel.
        for (const int frame : {0, 1, 17, 299})
            for (int c = 0; c < channels; ++c)
                EXPECT_EQ(sound->samples[frame * channels + c], test::wavSample(frame, 22050))
                    << "frame " << frame;
    }
}

TEST(SoundDecoderTest, ProbeGivesTheFormatWithoutDecoding) {
    const auto format =
        probe(test::wavBytes({.channels = 2, .sampleRate = 48000, .frames = 24000}));
    ASSERT_TRUE(format);
    EXPECT_EQ(format->channels, 2);
    // Frames count once for all channels, so 24000 of them at 48000 per second last 0.5 s in
    // stereo as in mono.
    EXPECT_EQ(format->frames, 24000);
    EXPECT_DOUBLE_EQ(format->seconds(), 0.5);
}

TEST(SoundDecoderTest, UnusableDataIsRefusedWithAReason) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Each row breaks one thing and names a part of the message expected for it. Format tag 3
    // marks floating-point samples in a WAV header. Twelve bytes hold just the RIFF header, so the
    // data ends before the first chunk. The last row has the right signature and fails only when
    // the stream is read.
    const Case cases[] = {
        {"empty", "", "empty file"},
        {"text", "hello, this is no sound", "neither Ogg Vorbis nor WAV"},
        {"8-bit", test::wavBytes({.bitsPerSample = 8}), "not 16-bit PCM"},
        {"float", test::wavBytes({.formatTag = 3, .bitsPerSample = 32}), "not 16-bit PCM"},
        {"3 channels", test::wavBytes({.channels = 3}), "mono or stereo only"},
        {"cut data", test::wavBytes({.frames = 100, .cutBytes = 10}), "cut short"},
        {"header only", test::wavBytes({.frames = 0}).substr(0, 12), "no format chunk"},
        {"broken Ogg", std::string("OggS") + std::string(200, '\x7f'), "not a readable Ogg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for every row, so a message left by an earlier one cannot satisfy the checks.
        std::string decodeError, probeError;
        EXPECT_FALSE(decode(c.bytes, &decodeError));
        EXPECT_FALSE(probe(c.bytes, &probeError));
        EXPECT_NE(decodeError.find(c.reason), std::string::npos) << decodeError;
        EXPECT_NE(decodeError.find("test.wav"), std::string::npos) << decodeError;
        // Probing must refuse the same data with the same words, so a caller may probe first and
        // get the reason that decoding would give.
        EXPECT_EQ(probeError, decodeError);
    }
}

TEST(SoundDecoderTest, MissingFileNamesThePath) {
    std::string error;
    EXPECT_FALSE(SoundDecoder::decodeFile("/nonexistent/kick.ogg", &error));
    EXPECT_NE(error.find("/nonexistent/kick.ogg"), std::string::npos) << error;
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(SoundDecoderTest, FilesDecodeLikeTheirBytes) {
    const test::TempFolder dir;
    const std::string bytes = test::wavBytes({.frames = 1000});
    test::writeFile(dir / "tone.wav", bytes);
    // A caller that does not want the reason passes a null error pointer.
    const auto fromFile = SoundDecoder::decodeFile((dir / "tone.wav").string(), nullptr);
    const auto fromMemory = decode(bytes);
    ASSERT_TRUE(fromFile && fromMemory);
    EXPECT_EQ(fromFile->samples, fromMemory->samples);
}

// The game's own Ogg Vorbis files: decoding gives the length the headers promise.
TEST(SoundDecoderTest, OggVorbisDecodesToTheLengthItsHeadersGive) {
    const auto folder = test::generatedSounds();
    // A build without these sounds has nothing to compare, so the test counts as skipped, not as
    // passed.
    if (!folder) GTEST_SKIP() << "this build generates no sounds";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(*folder)) {
        if (entry.path().extension() != ".ogg") continue;
        SCOPED_TRACE(entry.path().string());
        std::string error;
        const auto format = SoundDecoder::probeFile(entry.path().string(), &error);
        const auto sound = SoundDecoder::decodeFile(entry.path().string(), &error);
        ASSERT_TRUE(format && sound) << error;
        // The probed length must equal the number of frames that decoding delivers; a stream that
        // stopped early would differ here.
        EXPECT_EQ(sound->format.frames, format->frames);
        EXPECT_EQ(sound->format.channels, format->channels);
        EXPECT_EQ(sound->format.sampleRate, 44100);
        EXPECT_EQ(sound->samples.size(),
                  static_cast<std::size_t>(format->frames * format->channels));
        ++checked;
    }
    // Without this the test would pass on a folder that holds no .ogg file.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace engine

/*
 * Builds WAV files in memory for audio tests and finds the folder of generated sounds. wavBytes
 * renders the tone through wavSample first, because the chunk sizes written ahead of the samples
 * come from the finished data. The chunks are then joined and the whole is wrapped in RIFF.
 */
#include "tests/engine/audio/TestSounds.h"

#include <cmath>
#include <filesystem>
#include <numbers>

namespace engine::test {
namespace {

// Low byte first, as WAV wants it: 0x1234 goes out as 34 12. Higher bits are dropped.
void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

std::int16_t wavSample(int frame, int sampleRate) {
    return static_cast<std::int16_t>(
        std::lround(16383.0 * std::sin(2 * std::numbers::pi * 440.0 * frame / sampleRate)));
}

std::string wavBytes(const WavShape& shape) {
    const int bytesPerSample = shape.bitsPerSample / 8;
    std::string data;
    for (int f = 0; f < shape.frames; ++f)
        for (int c = 0; c < shape.channels; ++c) {
            const std::int16_t s = wavSample(f, shape.sampleRate);
            // Sixteen-bit samples are signed, 8-bit ones unsigned around 128: 16383 becomes 63 +
            // 128 = 191.
            if (bytesPerSample == 2)
                put16(data, static_cast<std::uint16_t>(s));
            else
                data += static_cast<char>((s >> 8) + 128);
        }
    std::string body = "WAVE";
    body += "fmt ";
    put32(body, 16);
    put16(body, static_cast<std::uint32_t>(shape.formatTag));
    put16(body, static_cast<std::uint32_t>(shape.channels));
    put32(body, static_cast<std::uint32_t>(shape.sampleRate));
    put32(body, static_cast<std::uint32_t>(shape.sampleRate * shape.channels * bytesPerSample));
    put16(body, static_cast<std::uint32_t>(shape.channels * bytesPerSample));
    put16(body, static_cast<std::uint32_t>(shape.bitsPerSample));
    if (shape.extraChunk) {
        body += "LIST";
        put32(body, 3);
        body += std::string("abc") + '\0';  // odd size, padded
    }
    body += "data";
    put32(body, static_cast<std::uint32_t>(data.size()));
    body += data;
    std::string file = "RIFF";
    put32(file, static_cast<std::uint32_t>(body.size()));
    file += body;
    // The cut comes after the sizes are written, so they still promise the full length. The min
    // keeps a cut longer than the file from wrapping round; it leaves an empty string.
    file.resize(file.size() - std::min(shape.cutBytes, file.size()));
    return file;
}

std::optional<std::string> generatedSounds() {
#ifdef TAMSINOR_GENERATED_SOUNDS
    if (std::filesystem::is_directory(TAMSINOR_GENERATED_SOUNDS)) return TAMSINOR_GENERATED_SOUNDS;
#endif
    return std::nullopt;
}

}  // namespace engine::test

/*
 * Turns the bytes of a sound file into interleaved 16-bit samples, or only into its format and
 * length. The file entry points get the bytes from readFileBytes and hand them to the memory ones,
 * with the path as label. Those choose a branch by the leading bytes: parseWav finds the samples
 * in place, while openVorbis yields a stb_vorbis handle to decode or query. A failure comes back
 * as an empty optional, with the reason in error unless that pointer is null.
 */
#include "engine/audio/SoundDecoder.h"

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

#include "engine/platform/FileBytes.h"

namespace engine {
namespace {

void fail(std::string* error, const std::string& label, const std::string& reason) {
    if (error != nullptr) *error = label + ": " + reason;
}

// The size test runs first, so short or empty input gives false without a byte being read.
bool startsWith(const std::uint8_t* data, std::size_t size, const char* magic, std::size_t at = 0) {
    const std::size_t n = std::strlen(magic);
    return size >= at + n && std::memcmp(data + at, magic, n) == 0;
}

std::uint32_t le16(const std::uint8_t* p) {
    return p[0] | (p[1] << 8);
}
std::uint32_t le32(const std::uint8_t* p) {
    // The top byte is widened before the shift, because as an int a value of 0x80 or more would
    // run into the sign bit. Bytes 44 AC 00 00 give 0xAC44, which is 44100.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool supportedChannels(int channels) {
    return channels == 1 || channels == 2;
}

// ---- WAV: RIFF chunks, of which "fmt " and "data" matter ----

struct WavLayout {
    SoundFormat format;
    // Points into the buffer given to parseWav and owns nothing, so that buffer must outlive the
    // layout.
    const std::uint8_t* samples = nullptr;  // little-endian 16-bit, interleaved
};

// Walks the chunks and returns at the first data chunk, so the format chunk has to come earlier.
// The caller must have seen Kind::Wav from kindOf, as the first 12 bytes are not checked again
// here.
std::optional<WavLayout> parseWav(const std::uint8_t* data, std::size_t size, std::string* error,
                                  const std::string& label) {
    constexpr std::uint32_t PCM = 1, EXTENSIBLE = 0xFFFE;
    bool haveFormat = false;
    WavLayout wav;
    // Starts after the RIFF id, its length field and "WAVE". The length field is not used; size
    // alone sets the limit.
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        const std::uint8_t* chunk = data + pos;
        const std::size_t length = le32(chunk + 4);
        const std::uint8_t* body = chunk + 8;
        // Cannot wrap below zero, since the loop condition leaves at least the 8 header bytes
        // after pos.
        const std::size_t available = size - pos - 8;
        if (startsWith(chunk, 4, "fmt ")) {
            // The last field read below is the two bytes at offset 14, hence the minimum of 16.
            if (length < 16 || length > available) {
                fail(error, label, "WAV format chunk is cut short");
                return std::nullopt;
            }
            std::uint32_t tag = le16(body);
            // The extensible form keeps the real tag in the first two bytes of the GUID at offset
            // 24, so 26 bytes are needed. A shorter chunk keeps tag 0xFFFE and is refused below.
            if (tag == EXTENSIBLE && length >= 26) tag = le16(body + 24);  // sub-format GUID
            const int bits = static_cast<int>(le16(body + 14));
            wav.format.channels = static_cast<int>(le16(body + 2));
            wav.format.sampleRate = static_cast<int>(le32(body + 4));
            if (tag != PCM || bits != 16) {
                fail(error, label,
                     "WAV is not 16-bit PCM (format " + std::to_string(tag) + ", " +
                         std::to_string(bits) + " bits)");
                return std::nullopt;
            }
            // A rate above the int range has turned negative by now and is refused too. Passing
            // this test also means the division by channels further down is never by zero.
            if (!supportedChannels(wav.format.channels) || wav.format.sampleRate <= 0) {
                fail(error, label,
                     "WAV has " + std::to_string(wav.format.channels) + " channels at " +
                         std::to_string(wav.format.sampleRate) + " Hz; mono or stereo only");
                return std::nullopt;
            }
            haveFormat = true;
        } else if (startsWith(chunk, 4, "data")) {
            if (!haveFormat) {
                fail(error, label, "WAV data comes before its format");
                return std::nullopt;
            }
            if (length > available) {
                fail(error, label,
                     "WAV data is cut short (" + std::to_string(available) + " of " +
                         std::to_string(length) + " bytes)");
                return std::nullopt;
            }
            wav.samples = body;
            // A frame is one sample for each channel, and the division drops an incomplete last
            // one: 10 bytes of stereo make 10 / 4 = 2 frames.
            wav.format.frames = static_cast<std::int64_t>(length / (2u * wav.format.channels));
            return wav;
        }
        // A chunk of length 5 moves pos by 8 + 5 + 1 = 14. A length reaching past the end of the
        // input just ends the loop.
        pos += 8 + length + (length & 1);  // chunks are padded to an even size
    }
    fail(error, label, haveFormat ? "WAV has no data chunk" : "WAV has no format chunk");
    return std::nullopt;
}

// ---- Ogg Vorbis through stb_vorbis ----

struct VorbisCloser {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};
using VorbisPtr = std::unique_ptr<stb_vorbis, VorbisCloser>;

// Sets the channels and sample rate in format but leaves frames to the caller. The handle reads
// from data without copying it, so data must stay alive until the handle is closed.
VorbisPtr openVorbis(const std::uint8_t* data, std::size_t size, SoundFormat& format,
                     std::string* error, const std::string& label) {
    // stb_vorbis takes the length as an int, so a larger size would be garbled by the cast below.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        fail(error, label, "file too large");
        return nullptr;
    }
    int code = 0;
    VorbisPtr v(stb_vorbis_open_memory(data, static_cast<int>(size), &code, nullptr));
    if (!v) {
        fail(error, label,
             "not a readable Ogg Vorbis stream (stb_vorbis error " + std::to_string(code) + ")");
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v.get());
    format.channels = info.channels;
    format.sampleRate = static_cast<int>(info.sample_rate);
    if (!supportedChannels(format.channels) || format.sampleRate <= 0) {
        fail(error, label,
             "Ogg Vorbis has " + std::to_string(format.channels) + " channels at " +
                 std::to_string(format.sampleRate) + " Hz; mono or stereo only");
        return nullptr;
    }
    return v;
}

enum class Kind { Wav, Vorbis, Unknown };

Kind kindOf(const std::uint8_t* data, std::size_t size) {
    // RIFF is a container for other kinds of content too, so the form type at offset 8 must match
    // as well.
    if (startsWith(data, size, "RIFF") && startsWith(data, size, "WAVE", 8)) return Kind::Wav;
    // This only identifies the Ogg container; a stream with another codec inside is refused by
    // openVorbis.
    if (startsWith(data, size, "OggS")) return Kind::Vorbis;
    return Kind::Unknown;
}

void failUnknown(std::string* error, const std::string& label, std::size_t size) {
    fail(error, label, size == 0 ? "empty file" : "neither Ogg Vorbis nor WAV");
}

}  // namespace

std::optional<PcmSound> SoundDecoder::decodeFile(const std::string& path, std::string* error) {
    // bytes has to live until decodeMemory returns, as the decoding reads straight from it.
    const auto bytes = readFileBytes(path, error);
    if (!bytes) return std::nullopt;
    return decodeMemory(bytes->data(), bytes->size(), error, path);
}

std::optional<SoundFormat> SoundDecoder::probeFile(const std::string& path, std::string* error) {
    // Uses the same readFileBytes call as decodeFile; what probing saves is the decoding and the
    // sample buffer.
    const auto bytes = readFileBytes(path, error);
    if (!bytes) return std::nullopt;
    return probeMemory(bytes->data(), bytes->size(), error, path);
}

std::optional<PcmSound> SoundDecoder::decodeMemory(const std::uint8_t* data, std::size_t size,
                                                   std::string* error, const std::string& label) {
    switch (kindOf(data, size)) {
        case Kind::Wav: {
            const auto wav = parseWav(data, size, error, label);
            if (!wav) return std::nullopt;
            PcmSound sound{wav->format, {}};
            sound.samples.resize(static_cast<std::size_t>(wav->format.frames) *
                                 wav->format.channels);
            // Putting each sample together from two bytes works at odd addresses and on hosts of
            // either byte order. Bytes 00 80 give 0x8000, stored as -32768.
            for (std::size_t i = 0; i < sound.samples.size(); ++i)
                sound.samples[i] = static_cast<std::int16_t>(le16(wav->samples + 2 * i));
            return sound;
        }
        case Kind::Vorbis: {
            PcmSound sound;
            const VorbisPtr v = openVorbis(data, size, sound.format, error, label);
            if (!v) return std::nullopt;
            // Decode in blocks until the stream ends; the length in the last page is only a
            // hint for the first allocation.
            const int channels = sound.format.channels;
            sound.samples.reserve(
                static_cast<std::size_t>(stb_vorbis_stream_length_in_samples(v.get()) * channels));
            std::vector<short> block(4096 * channels);
            for (;;) {
                // The size passed in counts shorts over all channels, but the result counts
                // frames: a full stereo block is 8192 shorts and returns at most 4096.
                const int frames = stb_vorbis_get_samples_short_interleaved(
                    v.get(), channels, block.data(), static_cast<int>(block.size()));
                if (frames <= 0) break;
                sound.samples.insert(sound.samples.end(), block.begin(),
                                     block.begin() + frames * channels);
            }
            // The length comes from what was really decoded, not from the stream's own claim.
            sound.format.frames = static_cast<std::int64_t>(sound.samples.size() / channels);
            // Unlike here, a WAV with an empty data chunk succeeds with 0 frames.
            if (sound.format.frames == 0) {
                fail(error, label, "Ogg Vorbis stream holds no samples");
                return std::nullopt;
            }
            return sound;
        }
        case Kind::Unknown:
            break;
    }
    failUnknown(error, label, size);
    return std::nullopt;
}

std::optional<SoundFormat> SoundDecoder::probeMemory(const std::uint8_t* data, std::size_t size,
                                                     std::string* error, const std::string& label) {
    switch (kindOf(data, size)) {
        case Kind::Wav: {
            const auto wav = parseWav(data, size, error, label);
            if (!wav) return std::nullopt;
            return wav->format;
        }
        case Kind::Vorbis: {
            SoundFormat format;
            const VorbisPtr v = openVorbis(data, size, format, error, label);
            if (!v) return std::nullopt;
            // Found from the end of the stream, with 0 when that fails. decodeMemory counts
            // decoded frames instead, so the two can differ for a damaged stream.
            format.frames = stb_vorbis_stream_length_in_samples(v.get());
            if (format.frames == 0) {
                fail(error, label, "Ogg Vorbis stream has no readable length");
                return std::nullopt;
            }
            return format;
        }
        case Kind::Unknown:
            break;
    }
    failUnknown(error, label, size);
    return std::nullopt;
}

}  // namespace engine

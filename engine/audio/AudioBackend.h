#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Plays the game's sounds: sounds are loaded once under an id, then played any number of
// times at once, each playback with its own handle and gain. A request that cannot be served
// (unknown id, unreadable file, no free channel) leaves a trace line and changes nothing;
// nothing here throws.
//
// Repetitions: a playback starts at startMs into the sound, plays to the end, then plays the
// whole sound `repetitions` more times, each from the very beginning (not from startMs). A
// start position at or past the end skips the first pass.
class AudioBackend {
  public:
    using Handle = std::uint64_t;  // never reused within a backend
    static constexpr Handle NONE = 0;
    static constexpr int CHANNELS = 32;  // playbacks heard at once

    virtual ~AudioBackend() = default;

    // Reads an Ogg Vorbis or 16-bit PCM WAV file and keeps it under id. A sound already under
    // that id is replaced and its playbacks stop. False when the file cannot be used; an
    // earlier sound of the id then stays.
    virtual bool load(const std::string& id, const std::string& path) = 0;
    virtual bool has(const std::string& id) const = 0;
    // Length of one pass of a loaded sound in seconds; 0 for an unknown id.
    virtual double length(const std::string& id) const = 0;

    // Starts a playback; NONE when it cannot start. When every channel is busy, the oldest
    // playback in its last pass gives up its channel; when all of them still have
    // repetitions to go, nothing starts.
    Handle play(const std::string& id, int startMs = 0, int repetitions = 0, double gain = 1) {
        return start(id, startMs, repetitions, gain);
    }
    // Gain of a running playback (0 silent, 1 as recorded). Finished or unknown handles are
    // ignored, as are stops of them.
    virtual void setGain(Handle handle, double gain) = 0;
    virtual void stop(Handle handle) = 0;
    virtual bool isPlaying(Handle handle) const = 0;
    virtual int playingCount() const = 0;

    // Once per fixed step: retires finished playbacks and counts repetitions. dtSeconds drives
    // backends that keep their own virtual time (silent, loopback); a real device ignores it.
    virtual void update(double dtSeconds) = 0;

  protected:
    // play() without defaults, which do not belong on virtual functions.
    virtual Handle start(const std::string& id, int startMs, int repetitions, double gain) = 0;
};

// The sound output of a shell. silent: the recording backend, no device (headless runs).
// Otherwise OpenAL on the default device; without one, OpenAL mixing to nowhere, and when
// OpenAL cannot be had at all, the silent backend, so a game never fails for want of sound.
std::unique_ptr<AudioBackend> createAudioBackend(bool silent);

}  // namespace engine

#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ChannelPool.h"
#include "engine/audio/PcmSound.h"
#include "engine/audio/RecordRing.h"

namespace engine {

// A backend that makes no sound and remembers what it was asked: for tests and the headless
// driver. Playbacks behave like heard ones on its own virtual clock, which update() advances:
// one ends when its passes are over, and channels run out and are reused as on a device.
// The record is bounded, so a long run does not grow: the latest kKeptCalls calls, and every
// playback still on a channel plus the latest kKeptPlaybacks that ended.
class SilentBackend : public AudioBackend {
  public:
    enum class CallKind { Load, Play, SetGain, Stop };
    // One request, in the order made, including those that did nothing.
    struct Call {
        CallKind kind;
        std::string id;        // Load, Play; for SetGain and Stop the playback's id, if known
        Handle handle = NONE;  // Play: the handle returned (NONE when it did not start)
        int startMs = 0;       // Play
        int repetitions = 0;   // Play
        double gain = 0;       // Play, SetGain
        bool ok = false;       // the request took effect
    };
    // Every playback that started, in order.
    struct Playback {
        Handle handle = NONE;
        std::string id;
        int startMs = 0;
        int repetitions = 0;
        double startGain = 0;  // as asked at play
        double gain = 0;       // now (the last gain set while it played)
        double startedAt = 0;  // virtual seconds
        double endsAt = 0;     // when its passes are over, or when it was stopped or evicted
    };

    static constexpr std::size_t kKeptCalls = 4096;
    static constexpr std::size_t kKeptPlaybacks = 1024;

    // The records' room is taken once, so a long run records its calls without allocating.
    SilentBackend() = default;

    // A sound known only by its length, with no file behind it (mono, 44.1 kHz).
    void define(const std::string& id, double seconds);

    const RecordRing<Call>& calls() const { return calls_; }
    // In the order they started (by handle).
    const RecordRing<Playback>& playbacks() const { return playbacks_; }
    const Playback* playback(Handle handle) const;
    void clearCalls() { calls_.clear(); }
    double now() const { return now_; }

    // AudioBackend
    bool load(const std::string& id, const std::string& path) override;
    bool has(const std::string& id) const override;
    double length(const std::string& id) const override;
    void setGain(Handle handle, double gain) override;
    void stop(Handle handle) override;
    bool isPlaying(Handle handle) const override;
    int playingCount() const override { return channels_.busyCount(); }
    void update(double dtSeconds) override;

  protected:
    Handle start(const std::string& id, int startMs, int repetitions, double gain) override;

  private:
    struct Running {
        Handle handle = NONE;   // its record in playbacks_
        double lastPassAt = 0;  // virtual time its last pass begins
    };
    Playback* record(Handle handle);
    Playback& runningRecord(int channel);
    void end(int channel);
    void stopPlaybacksOf(const std::string& id);
    void recordCall(Call call);
    void forgetOldPlaybacks();

    std::map<std::string, SoundFormat> sounds_;
    ChannelPool channels_{CHANNELS};
    std::vector<Running> running_ = std::vector<Running>(CHANNELS);
    RecordRing<Call> calls_{kKeptCalls};
    // forgetOldPlaybacks() keeps it below its room.
    RecordRing<Playback> playbacks_{CHANNELS + kKeptPlaybacks + 1};
    double now_ = 0;
};

}  // namespace engine

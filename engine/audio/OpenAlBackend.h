#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ChannelPool.h"
#include "engine/audio/PcmSound.h"

namespace engine {

// Sound through OpenAL (OpenAL Soft on the desktop, Emscripten's Web Audio one in the
// browser): one buffer per sound, one source per channel. Repetitions loop the source and are
// counted in update() by the offset wrapping back, so update() must run at least once per
// pass of a repeating sound (it runs every step; our sounds are far longer).
// One backend at a time: it makes its context the current one.
class OpenAlBackend : public AudioBackend {
  public:
    enum class Output {
        Device,    // the default output device
        Loopback,  // OpenAL Soft mixing into memory as update() tells the time: no device
    };

    // None, with the reasons in the trace log, when the output cannot be opened.
    static std::unique_ptr<OpenAlBackend> open(Output output);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    Output output() const { return output_; }
    const std::string& deviceName() const { return deviceName_; }
    int channels() const { return channels_.size(); }

    // AudioBackend
    bool load(const std::string& id, const std::string& path) override;
    bool has(const std::string& id) const override;
    double length(const std::string& id) const override;
    void setGain(Handle handle, double gain) override;
    void stop(Handle handle) override;
    bool isPlaying(Handle handle) const override;
    int playingCount() const override;
    void update(double dtSeconds) override;

  protected:
    Handle start(const std::string& id, int startMs, int repetitions, double gain) override;

  private:
    struct DeviceCloser {
        void operator()(ALCdevice* device) const;
    };
    struct ContextDestroyer {
        void operator()(ALCcontext* context) const;
    };
    using DevicePtr = std::unique_ptr<ALCdevice, DeviceCloser>;
    using ContextPtr = std::unique_ptr<ALCcontext, ContextDestroyer>;
    using RenderSamples = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
    struct Sound {
        ALuint buffer = 0;
        SoundFormat format;
    };
    struct Channel {
        ALuint source = 0;
        std::string soundId;
        int repetitionsLeft = 0;
        ALint lastOffset = 0;  // sample offset at the last look, to see it wrap
    };
    struct Passkey {};

  public:
    OpenAlBackend(Passkey, Output output, DevicePtr device, ContextPtr context,
                  RenderSamples render, std::vector<ALuint> sources);

  private:
    static std::unique_ptr<OpenAlBackend> openLoopback();
    // The context on an opened device, made current, and the channels' sources; none, with the
    // reason traced, when either fails.
    static std::unique_ptr<OpenAlBackend> startOn(Output output, DevicePtr device,
                                                  const ALCint* attributes, RenderSamples render);
    bool playing(int channel) const;
    void silence(int channel);
    void track();
    void renderLoopback(double dtSeconds);

    Output output_;
    DevicePtr device_;
    ContextPtr context_;
    RenderSamples render_ = nullptr;  // loopback only
    std::string deviceName_;
    std::map<std::string, Sound> sounds_;
    ChannelPool channels_;
    std::vector<Channel> sources_;
    double pendingFrames_ = 0;  // loopback time not yet rendered
    std::vector<short> scratch_;
};

}  // namespace engine

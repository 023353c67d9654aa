/*
 * Plays decoded sounds by attaching a sound's buffer to a source, with the channel pool choosing
 * which source a new playback takes. sources_ and the pool share their indexes, and a handle is
 * looked up in the pool, so a call with a handle that has lost its channel does nothing. update()
 * drives track(), directly on a device or after each rendered block in loopback, and track()
 * counts repetitions and frees finished channels. Silencing a source and releasing its channel are
 * separate steps that normally go together; eviction needs only the first.
 */
#include "engine/audio/OpenAlBackend.h"

// Emscripten's OpenAL ships no extension header (nor the loopback device it declares).
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/audio/GainValue.h"
#include "engine/audio/OpenAlErrors.h"
#include "engine/audio/PlaybackPlan.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr int LOOPBACK_RATE = 44100;
constexpr int LOOPBACK_BLOCK = 1024;  // frames mixed between two looks at the repetitions

std::string quoted(const std::string& id) {
    return "\"" + id + "\"";
}

}  // namespace

void OpenAlBackend::DeviceCloser::operator()(ALCdevice* device) const {
    alcCloseDevice(device);
}

void OpenAlBackend::ContextDestroyer::operator()(ALCcontext* context) const {
    // A context cannot be destroyed while it is current, so it is detached first. The context also
    // has to go before its device, which the declaration order of the two pointers in the class
    // ensures.
    if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::open(Output output) {
    if (output == Output::Loopback) return openLoopback();
    DevicePtr device(alcOpenDevice(nullptr));
    if (!device) {
        // Called for the log entry alone; with no device opened, the error is read from the null
        // device.
        alcSucceeded(nullptr, "opening the default sound device");
        const char* drivers = std::getenv("ALSOFT_DRIVERS");
        Log::warning(std::string("audio: no sound device opened (ALSOFT_DRIVERS=") +
                     (drivers != nullptr ? drivers : "unset") + ")");
        return nullptr;
    }
    return startOn(output, std::move(device), nullptr, nullptr);
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::openLoopback() {
#if defined(ALC_SOFT_loopback) && !defined(__EMSCRIPTEN__)
    // Asked of the null device, because support must be known before a loopback device can be
    // opened.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::trace("audio: this OpenAL has no loopback device");
        return nullptr;
    }
    // Extension functions are fetched by name at run time, and either pointer can come back null.
    const auto openDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (openDevice == nullptr || render == nullptr) {
        Log::trace("audio: the OpenAL loopback functions are missing");
        return nullptr;
    }
    DevicePtr device(openDevice(nullptr));
    if (!device) {
        alcSucceeded(nullptr, "opening the OpenAL loopback device");
        return nullptr;
    }
    // Pairs of name and value, ended by 0. Stereo shorts mean two values per frame, which is what
    // scratch_ is sized for.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 LOOPBACK_RATE,
                                 0};
    return startOn(Output::Loopback, std::move(device), attributes, render);
#else
    Log::trace("audio: this OpenAL has no loopback device");
    return nullptr;
#endif
}

// Owns the device from here on: an early return destroys the context first and then closes the
// device, and success moves both into the backend.
std::unique_ptr<OpenAlBackend> OpenAlBackend::startOn(Output output, DevicePtr device,
                                                      const ALCint* attributes,
                                                      RenderSamples render) {
    const bool loopback = output == Output::Loopback;
    ContextPtr context(alcCreateContext(device.get(), attributes));
    if (!context || !alcMakeContextCurrent(context.get())) {
        alcSucceeded(device.get(), loopback ? "creating the OpenAL loopback context"
                                            : "creating the OpenAL context");
        return nullptr;
    }
    std::vector<ALuint> sources(CHANNELS);
    // Drops any earlier error, so that the check below speaks only for alGenSources.
    alGetError();
    alGenSources(CHANNELS, sources.data());
    if (!alSucceeded("creating the sound channels")) {
        // Loopback gets the full number of channels or fails; fewer are accepted only on a device.
        if (loopback) return nullptr;
        // Some implementations cap the number of sources; take what we can get one by one.
        sources.clear();
        // The loop step stores s only after the error check has passed, so the name from a failed
        // call never enters the list. Whatever number is reached becomes the size of the pool.
        for (ALuint s = 0; static_cast<int>(sources.size()) < CHANNELS; sources.push_back(s)) {
            alGenSources(1, &s);
            if (alGetError() != AL_NO_ERROR) break;
        }
    }
    if (sources.empty()) return nullptr;
    return std::make_unique<OpenAlBackend>(Passkey{}, output, std::move(device), std::move(context),
                                           render, std::move(sources));
}

OpenAlBackend::OpenAlBackend(Passkey, Output output, DevicePtr device, ContextPtr context,
                             RenderSamples render, std::vector<ALuint> sources)
    : output_(output),
      device_(std::move(device)),
      context_(std::move(context)),
      render_(render),
      channels_(static_cast<int>(sources.size())) {
    const ALCchar* name = alcGetString(device_.get(), ALC_DEVICE_SPECIFIER);
    deviceName_ = name != nullptr ? name : "";
    for (const ALuint source : sources) {
        // Sounds are not placed in space: each plays as recorded, at the listener.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        sources_.push_back(Channel{source, {}, 0, 0});
    }
    alSucceeded("setting up the sound channels");
    // Room for one block: 1024 stereo frames take 2048 shorts.
    if (render_ != nullptr) scratch_.resize(2 * LOOPBACK_BLOCK);
    Log::trace("audio: OpenAL on " + quoted(deviceName_) + (render_ ? " (loopback)" : "") + ", " +
               std::to_string(sources_.size()) + " channels");
}

OpenAlBackend::~OpenAlBackend() {
    // Silencing detaches the buffers, and OpenAL refuses to delete a buffer that a source still
    // holds. All of this runs before the members are destroyed, while the context still exists.
    for (int c = 0; c < channels_.size(); ++c) silence(c);
    for (const Channel& ch : sources_) alDeleteSources(1, &ch.source);
    for (const auto& [id, sound] : sounds_) alDeleteBuffers(1, &sound.buffer);
    alSucceeded("releasing the sound channels and buffers");
}

// The new buffer is filled before the old sound is touched, so a failed load leaves an earlier
// sound under this id playable.
bool OpenAlBackend::load(const std::string& id, const std::string& path) {
    std::string error;
    const auto pcm = SoundDecoder::decodeFile(path, &error);
    if (!pcm) {
        Log::warning("audio: cannot load sound " + quoted(id) + ": " + error);
        return false;
    }
    const std::size_t bytes = pcm->samples.size() * sizeof(std::int16_t);
    // alBufferData takes its size as an ALsizei, so the byte count must fit before the cast. A
    // minute of stereo at 44100 Hz is 5,292,000 samples, or 10,584,000 bytes.
    if (bytes > static_cast<std::size_t>(std::numeric_limits<ALsizei>::max())) {
        Log::warning("audio: sound " + quoted(id) + " is too long for one buffer: " + path);
        return false;
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (!alSucceeded("creating a sound buffer")) return false;
    alBufferData(buffer, pcm->format.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 pcm->samples.data(), static_cast<ALsizei>(bytes), pcm->format.sampleRate);
    if (!alSucceeded(("filling the buffer of " + quoted(id)).c_str())) {
        alDeleteBuffers(1, &buffer);
        return false;
    }
    const auto old = sounds_.find(id);
    if (old != sounds_.end()) {
        // Playbacks of the replaced sound end here, since their sources hold the buffer about to
        // be deleted.
        for (int c = 0; c < channels_.size(); ++c) {
            if (channels_.busy(c) && sources_[c].soundId == id) {
                silence(c);
                channels_.release(c);
            }
        }
        alDeleteBuffers(1, &old->second.buffer);
    }
    sounds_[id] = Sound{buffer, pcm->format};
    return true;
}

bool OpenAlBackend::has(const std::string& id) const {
    return sounds_.count(id) != 0;
}

double OpenAlBackend::length(const std::string& id) const {
    const auto it = sounds_.find(id);
    return it == sounds_.end() ? 0.0 : it->second.format.seconds();
}

// Checks that can refuse the request come before the claim, because a claim may take the channel
// from another playback.
AudioBackend::Handle OpenAlBackend::start(const std::string& id, int startMs, int repetitions,
                                          double gain) {
    const auto sound = sounds_.find(id);
    if (sound == sounds_.end()) {
        Log::trace("audio: play of unknown sound " + quoted(id));
        return NONE;
    }
    const auto plan = PlaybackPlan::make(sound->second.format, startMs, repetitions);
    if (!plan) {
        Log::trace("audio: " + quoted(id) + " from " + std::to_string(startMs) +
                   " ms has nothing left to play");
        return NONE;
    }
    track();  // finished playbacks free their channels before anyone is evicted
    const auto claim = channels_.claim();
    if (!claim) {
        Log::trace("audio: no free channel for " + quoted(id));
        return NONE;
    }
    // The pool already lists the new handle in this slot, so the old playback needs only its
    // source stopped; a release here would free the new claim.
    if (claim->evicted != NONE) silence(claim->channel);
    Channel& ch = sources_[claim->channel];
    alGetError();
    alSourceRewind(ch.source);
    alSourcei(ch.source, AL_BUFFER, static_cast<ALint>(sound->second.buffer));
    alSourcef(ch.source, AL_GAIN, static_cast<ALfloat>(sanitizedGain(gain)));
    // Looping replays the whole buffer from frame 0 even if the first pass began further in, just
    // as the plan counts repetitions.
    alSourcei(ch.source, AL_LOOPING, plan->repetitions > 0 ? AL_TRUE : AL_FALSE);
    // Set after the buffer, because the offset refers to the buffer attached at that moment.
    alSourcei(ch.source, AL_SAMPLE_OFFSET, static_cast<ALint>(plan->startFrame));
    alSourcePlay(ch.source);
    if (!alSucceeded(("starting " + quoted(id)).c_str())) {
        // A failed start gives the channel back, but a playback evicted for it stays stopped.
        silence(claim->channel);
        channels_.release(claim->channel);
        return NONE;
    }
    ch.soundId = id;
    ch.repetitionsLeft = plan->repetitions;
    // Begins at the start frame so that the first look in track() does not compare with the offset
    // of an earlier playback and count a false wrap.
    ch.lastOffset = static_cast<ALint>(plan->startFrame);
    // Takes back the mark set by the claim when passes remain, which protects a repeating sound
    // from eviction.
    channels_.setLastPass(claim->channel, plan->repetitions == 0);
    return claim->handle;
}

void OpenAlBackend::setGain(Handle handle, double gain) {
    const auto channel = channels_.find(handle);
    if (!channel) return;
    alSourcef(sources_[*channel].source, AL_GAIN, static_cast<ALfloat>(sanitizedGain(gain)));
    alSucceeded("setting a gain");
}

void OpenAlBackend::stop(Handle handle) {
    const auto channel = channels_.find(handle);
    if (!channel) return;
    silence(*channel);
    channels_.release(*channel);
}

// The source is asked too, since a playback that has run out keeps its channel until the next
// track().
bool OpenAlBackend::isPlaying(Handle handle) const {
    const auto channel = channels_.find(handle);
    return channel && playing(*channel);
}

int OpenAlBackend::playingCount() const {
    int n = 0;
    for (int c = 0; c < channels_.size(); ++c)
        if (channels_.busy(c) && playing(c)) ++n;
    return n;
}

void OpenAlBackend::update(double dtSeconds) {
    if (render_ != nullptr) {
        renderLoopback(dtSeconds);
    } else {
        track();
    }
}

bool OpenAlBackend::playing(int channel) const {
    // The starting value makes a failed query read as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[channel].source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Leaves the pool alone, so callers release the channel themselves unless it has a new holder. The
// stop comes first because the buffer of a playing source cannot be changed.
void OpenAlBackend::silence(int channel) {
    Channel& ch = sources_[channel];
    alSourceStop(ch.source);
    alSourcei(ch.source, AL_BUFFER, 0);
    ch.soundId.clear();
    ch.repetitionsLeft = 0;
}

// Frees the channels of finished playbacks; a repeating source that wrapped back to the start
// has one repetition fewer to go, and with none left it stops looping and ends with this pass.
void OpenAlBackend::track() {
    for (int c = 0; c < channels_.size(); ++c) {
        if (!channels_.busy(c)) continue;
        Channel& ch = sources_[c];
        if (!playing(c)) {
            silence(c);
            channels_.release(c);
            continue;
        }
        if (ch.repetitionsLeft == 0) continue;
        ALint offset = 0;
        alGetSourcei(ch.source, AL_SAMPLE_OFFSET, &offset);
        // An offset below the last one means the source wrapped. With one repetition left, going
        // from 43000 to 900 brings the count to 0 and turns looping off, so the pass now playing
        // is the last. Two wraps between looks would count as one at most.
        if (offset < ch.lastOffset && --ch.repetitionsLeft == 0) {
            alSourcei(ch.source, AL_LOOPING, AL_FALSE);
            channels_.setLastPass(c, true);
        }
        ch.lastOffset = offset;
    }
    alSucceeded("following the playbacks");
}

void OpenAlBackend::renderLoopback(double dtSeconds) {
    // Fractions of a frame stay in pendingFrames_ for later calls, so short steps lose no time. A
    // step of 0.05 s adds 2205 frames, rendered as 1024, 1024 and 157.
    if (dtSeconds > 0) pendingFrames_ += dtSeconds * LOOPBACK_RATE;
    while (pendingFrames_ >= 1) {
        const int frames = static_cast<int>(std::min<double>(pendingFrames_, LOOPBACK_BLOCK));
        render_(device_.get(), scratch_.data(), frames);
        pendingFrames_ -= frames;
        // Looking after every block rather than once per call lets a long step pass through
        // several repetitions and still have them counted.
        track();
    }
    // Also covers a step too short to render a whole frame.
    track();
}

}  // namespace engine

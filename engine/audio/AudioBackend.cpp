#include "engine/audio/AudioBackend.h"

#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/platform/Log.h"

namespace engine {

std::unique_ptr<AudioBackend> createAudioBackend(bool silent) {
    if (silent) return std::make_unique<SilentBackend>();
    if (auto device = OpenAlBackend::open(OpenAlBackend::Output::Device)) return device;
    // OpenAL Soft reads ALSOFT_DRIVERS once, at its first call, so a failed open cannot be
    // retried with the null driver in this process; its loopback device is the same mixer
    // without an output.
    if (auto loopback = OpenAlBackend::open(OpenAlBackend::Output::Loopback)) return loopback;
    Log::warning("audio: no OpenAL output; sounds are only recorded");
    return std::make_unique<SilentBackend>();
}

}  // namespace engine

/*
 * Turns a pending AL or ALC error into a logged warning and a false result. Reading an error
 * clears it, so code that wants to judge a single step empties the AL error beforehand. An error
 * without a message text is logged by number.
 */
#include "engine/audio/OpenAlErrors.h"

#include <AL/al.h>

#include <string>

#include "engine/platform/Log.h"

namespace engine {

bool alSucceeded(const char* what) {
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return true;
    const ALchar* message = alGetString(error);
    Log::warning(std::string("audio: ") + what + " failed: " +
                 (message != nullptr ? message : "AL error " + std::to_string(error)));
    return false;
}

bool alcSucceeded(ALCdevice* device, const char* what) {
    const ALCenum error = alcGetError(device);
    if (error == ALC_NO_ERROR) return true;
    const ALCchar* message = alcGetString(device, error);
    Log::warning(std::string("audio: ") + what + " failed: " +
                 (message != nullptr ? message : "ALC error " + std::to_string(error)));
    return false;
}

}  // namespace engine

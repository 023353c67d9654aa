#pragma once

#include <AL/alc.h>

namespace engine {

// Take the pending OpenAL (or ALC) error, if any, and put it in the trace log with what was
// being done and OpenAL's own message. True when there was none.
bool alSucceeded(const char* what);
bool alcSucceeded(ALCdevice* device, const char* what);

}  // namespace engine

#pragma once

#include <functional>
#include <string>

namespace engine {

// The trace log: diagnostic lines for developers, never shown to the player. Lines go to
// stderr when enabled (a flag of the shell, or TAMSINOR_TRACE=1 in the environment) and to
// an optional sink that the headless driver and tests use to collect them.
class Log {
  public:
    using Sink = std::function<void(const std::string& line)>;

    static void trace(const std::string& line);
    static void setEnabled(bool toStderr);
    static bool enabled();
    static void setSink(Sink sink);  // an empty sink removes it
};

}  // namespace engine

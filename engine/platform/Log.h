#pragma once

#include <functional>
#include <string>

namespace engine {

// The log. Three levels:
// - trace: developer chatter, to stderr only when enabled (a flag of the shell, or
//   TAMSINOR_TRACE=1 in the environment);
// - warning: bad data the program recovers from (a missing file, a damaged save), always on
//   stderr;
// - error: a failure the player sees (a screen that cannot be built, a GL failure), always on
//   stderr.
// Every line, whatever its level, also goes to an optional sink (the headless driver and
// tests collect them) with the same text; stderr lines of the two upper levels carry their
// level as a prefix.
//
// A caller's mistake is not bad data: `misuse` logs an error where it happened and, while
// misuse is fatal (the default in builds without NDEBUG: debug and sanitizer builds; every
// test program sets it, release included), stops the program. Tests that provoke a misuse on
// purpose turn that off with `setMisuseFatal(false)` (see MisuseTolerated).
class Log {
  public:
    using Sink = std::function<void(const std::string& line)>;

    static void trace(const std::string& line);
    static void warning(const std::string& line);
    static void error(const std::string& line);
    static void misuse(const std::string& line, const char* file, int lineNumber);

    static void setEnabled(bool toStderr);
    static bool enabled();
    // Whether a trace line goes anywhere (stderr or a sink): a line built of parts costs an
    // allocation, which a step of play should not pay for nobody.
    static bool tracing();
    static void setSink(Sink sink);  // an empty sink removes it
    static void setMisuseFatal(bool fatal);
    static bool misuseFatal();
};

// Misuse is logged, not fatal, while one of these lives (tests of the misuse path).
class MisuseTolerated {
  public:
    MisuseTolerated() : was_(Log::misuseFatal()) { Log::setMisuseFatal(false); }
    ~MisuseTolerated() { Log::setMisuseFatal(was_); }
    MisuseTolerated(const MisuseTolerated&) = delete;
    MisuseTolerated& operator=(const MisuseTolerated&) = delete;

  private:
    bool was_;
};

}  // namespace engine

// A caller broke a rule of the API: logged with the place, fatal in debug and test builds.
#define ENGINE_MISUSE(line) ::engine::Log::misuse((line), __FILE__, __LINE__)

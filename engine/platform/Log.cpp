/*
 * Sends log lines to stderr and to an optional sink, both governed by one shared state. The three
 * levels and misuse() all pass through emit(), which adds the prefix for stderr only; misuse() may
 * then stop the program.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

struct LogState {
    // Read once, when the state is first used: unset, empty or exactly "0" means off, and other
    // values mean on.
    bool toStderr = [] {
        const char* v = std::getenv("TAMSINOR_TRACE");
        return v != nullptr && std::strcmp(v, "0") != 0 && *v != '\0';
    }();
#ifdef NDEBUG
    bool misuseFatal = false;
#else
    bool misuseFatal = true;
#endif
    Log::Sink sink;
};

LogState& state() {
    // Built on first use, so logging works even from another file's static initialisers.
    static LogState s;
    return s;
}

void emit(const char* prefix, const std::string& line, bool toStderr) {
    auto& s = state();
    if (toStderr) std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
    if (s.sink) s.sink(line);
}

}  // namespace

bool Log::tracing() {
    return state().toStderr || static_cast<bool>(state().sink);
}

void Log::trace(const std::string& line) {
    emit("", line, state().toStderr);
}

void Log::warning(const std::string& line) {
    emit("warning: ", line, true);
}

void Log::error(const std::string& line) {
    emit("error: ", line, true);
}

void Log::misuse(const std::string& line, const char* file, int lineNumber) {
    // Keeps the file name alone: "src/ui/Menu.cpp" gives "Menu.cpp".
    const char* base = std::strrchr(file, '/');
    emit("error: ",
         line + " (misuse at " + (base ? base + 1 : file) + ":" + std::to_string(lineNumber) + ")",
         true);
    if (state().misuseFatal) std::abort();
}

void Log::setEnabled(bool toStderr) {
    state().toStderr = toStderr;
}
bool Log::enabled() {
    return state().toStderr;
}
void Log::setSink(Sink sink) {
    state().sink = std::move(sink);
}
void Log::setMisuseFatal(bool fatal) {
    state().misuseFatal = fatal;
}
bool Log::misuseFatal() {
    return state().misuseFatal;
}

}  // namespace engine

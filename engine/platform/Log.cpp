#include "engine/platform/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

struct LogState {
    bool toStderr = [] {
        const char* v = std::getenv("TAMSINOR_TRACE");
        return v != nullptr && std::strcmp(v, "0") != 0 && *v != '\0';
    }();
    Log::Sink sink;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void Log::trace(const std::string& line) {
    auto& s = state();
    if (s.toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.sink) s.sink(line);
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

}  // namespace engine

// The game in a browser page: the web shell running the game, and, in a build made with
// TAMSINOR_WEB_DUMP (the tests' and the benchmark's), a read-only hook,
// window.tamsinor.dump(), that returns what the headless driver's dump would show.
#include <emscripten.h>

#include <string>

#include "common/GameFactory.h"
#include "engine/platform/Log.h"
#include "engine/platform/web/WebPlatform.h"

#ifdef TAMSINOR_WEB_DUMP
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "apps/driver/StateDump.h"
#include "engine/platform/web/LocalStorageStore.h"
#endif

namespace {

// clang-format off
EM_JS(int, tamsinor_url_flag, (const char* name), {
    return new URLSearchParams(window.location.search).has(UTF8ToString(name)) ? 1 : 0;
});

EM_JS(void, tamsinor_page_failed, (const char* text), {
    if (Module.showMessage) Module.showMessage(UTF8ToString(text));
});
// clang-format on

}  // namespace

#ifdef TAMSINOR_WEB_DUMP
namespace {

// The hook keeps this many sounds, events and trace lines between two calls.
constexpr std::size_t kKeptBetweenDumps = 2000;

// clang-format off
// dump is a char* (*)(void*) in the function table: called with state, it returns a JSON
// text from malloc, which the hook parses and frees.
EM_JS(void, tamsinor_install_hook, (std::intptr_t dump, void* state), {
    var read = function() {
        var text = wasmTable.get(dump)(state);
        var copy = UTF8ToString(text);
        _free(text);
        return JSON.parse(copy);
    };
    window.tamsinor = Object.freeze({ dump: read });
});
// clang-format on

char* dumpText(void* state) {
    const std::string text = static_cast<driver::StateDump*>(state)->dump().dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    return strdup(text.c_str());
}

// The store as localStorage holds it: the last store the game opened.
nlohmann::json storedValues(const engine::WebPlatform& platform) {
    if (platform.storeNames().empty()) return nlohmann::json::object();
    std::string error;
    const auto text = engine::LocalStorageStore::read(platform.storeNames().back(), &error);
    if (!text) return nlohmann::json::object();
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    return parsed.is_object() ? parsed : nlohmann::json::object();
}

}  // namespace
#endif

int main() {
    if (tamsinor_url_flag("trace") != 0) engine::Log::setEnabled(true);
    std::string error;
    engine::WebPlatform::Options options;
    options.design = apps::gameDesign();
    auto platform = engine::WebPlatform::create(options, &error);
    if (!platform) {
        tamsinor_page_failed(("This browser cannot show the game: " + error).c_str());
        return 1;
    }
#ifdef TAMSINOR_WEB_DUMP
    driver::StateDump state(
        *platform, [&p = *platform] { return storedValues(p); }, kKeptBetweenDumps);
    tamsinor_install_hook(reinterpret_cast<std::intptr_t>(&dumpText), &state);
#endif
    platform->run(apps::gameFactory());
}

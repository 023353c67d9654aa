// tamsinor-headless: the game with no window, on a virtual clock.
#include <cstdio>
#include <limits>
#include <string>

#include "common/CommandLine.h"
#include "common/GameFactory.h"
#include "engine/platform/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {

constexpr const char* kUsage =
    "usage: tamsinor-headless [--assets DIR] [--store PATH] [--seed N] [--size WxH] [--steps N]\n"
    "                         [--screenshot PATH] [--trace]\n"
    "  --assets DIR       the folder holding sd/ (default: the build's generated assets)\n"
    "  --store PATH       the saved-state file (default: a temporary file removed at exit)\n"
    "  --seed N           the random seed (default 1)\n"
    "  --size WxH         the device surface in pixels (default 640x960)\n"
    "  --steps N          steps of 1/60 s to run (default 0)\n"
    "  --screenshot PATH  then draw the frame off screen into a PNG\n"
    "  --trace            diagnostic lines to stderr\n";

}  // namespace

int main(int argc, char* argv[]) {
    apps::CommandLine args(argc, argv, {"--trace", "--help"},
                           {"--assets", "--store", "--seed", "--size", "--steps", "--screenshot"});
    const auto size = args.size("--size");
    const auto seed = args.integer("--seed", 0, std::numeric_limits<long long>::max());
    const auto steps = args.integer("--steps", 0, std::numeric_limits<int>::max());
    if (args.flag("--help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!args.ok()) {
        std::fprintf(stderr, "tamsinor-headless: %s\n%s", args.error().c_str(), kUsage);
        return 2;
    }
    if (args.flag("--trace")) engine::Log::setEnabled(true);

    engine::HeadlessPlatform::Options options;
    if (size) {
        options.width = size->width;
        options.height = size->height;
    }
    options.seed = static_cast<std::uint64_t>(seed.value_or(1));
    options.storePath = args.value("--store").value_or("");
    options.assetRoot = args.value("--assets").value_or(TAMSINOR_DEFAULT_ASSET_ROOT);

    engine::HeadlessPlatform platform(options);
    platform.start(apps::gameFactory());
    platform.runSteps(static_cast<int>(steps.value_or(0)));
    if (const auto path = args.value("--screenshot")) {
        std::string error;
        if (!platform.screenshot(*path, &error)) {
            std::fprintf(stderr, "tamsinor-headless: no screenshot: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

// tamsinor: the game in a desktop window.
#include <SDL2/SDL.h>  // brings SDL_main where a platform needs it

#include <cstdio>
#include <string>

#include "common/AssetRoot.h"
#include "common/CommandLine.h"
#include "common/GameFactory.h"
#include "engine/platform/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace {

constexpr const char* kUsage =
    "usage: tamsinor [--assets DIR] [--size WxH] [--open MODE] [--trace]\n"
    "  --assets DIR  the folder holding sd/ (default: the install's share/tamsinor, else\n"
    "                the build's generated assets)\n"
    "  --size WxH    the window size (default: 480x720 fitted to the screen)\n"
    "  --open MODE   start straight in a match: 3v1, 3v1Blitz, 5v2 or 5v2Blitz\n"
    "  --trace       diagnostic lines to stderr\n";

}  // namespace

// Returns 0 after printing the help, 2 for bad arguments, 1 when no window could be made, and
// otherwise whatever the platform's run returns.
int main(int argc, char* argv[]) {
    apps::CommandLine args(argc, argv, {"--trace", "--help"}, {"--assets", "--size", "--open"});
    // Read before the ok() check because a malformed size is only noticed here, and it must end in
    // the usage message as well.
    const auto size = args.size("--size");
    // Help comes before the error check, so "--help --size big" still prints the usage. An unknown
    // argument ahead of --help stops the parsing, and the error is shown instead.
    if (args.flag("--help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!args.ok()) {
        std::fprintf(stderr, "tamsinor: %s\n%s", args.error().c_str(), kUsage);
        return 2;
    }
    // Switched on before the asset search, whose trace line would otherwise be lost.
    if (args.flag("--trace")) engine::Log::setEnabled(true);

    engine::SdlPlatform::Options options;
    options.assetRoot = apps::findAssetRoot(args.value("--assets").value_or(""), argv[0],
                                            TAMSINOR_DEFAULT_ASSET_ROOT);
    options.design = apps::gameDesign();
    // Without --size both fields keep the defaults of the platform's Options.
    if (size) {
        options.width = size->width;
        options.height = size->height;
    }
    std::string error;
    auto platform = engine::SdlPlatform::create(options, &error);
    if (!platform) {
        std::fprintf(stderr, "tamsinor: cannot open the game window: %s\n", error.c_str());
        return 1;
    }
    return platform->run(apps::gameFactory(args.value("--open").value_or("")));
}

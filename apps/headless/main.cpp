// tamsinor-headless: the game with no window, on a virtual clock, played by a script.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <string>

#include "common/AssetRoot.h"
#include "common/CommandLine.h"
#include "driver/Driver.h"

namespace {

constexpr const char* kUsage =
    "usage: tamsinor-headless [--assets DIR] [--store PATH] [--seed N] [--size WxH]\n"
    "                         [--script FILE|-] [--open MODE] [--now ISO] [--trace]\n"
    "  --assets DIR     the folder holding sd/ (default: the install's share/tamsinor,\n"
    "                   else the build's generated assets)\n"
    "  --store PATH     the saved-state file (default: a temporary file removed at exit)\n"
    "  --seed N         the random seed (default 1)\n"
    "  --size WxH       the device surface in pixels (default 640x960)\n"
    "  --script FILE    the script to run (- for standard input; default: none)\n"
    "  --open MODE      start straight in a match: 3v1, 3v1Blitz, 5v2 or 5v2Blitz\n"
    "  --now ISO        the wall clock at the start, local time 2024-06-01T10:00:00 (the\n"
    "                   default); it runs on with the game clock\n"
    "  --trace          diagnostic lines to stderr\n"
    "Script lines: wait MS | steps N | tap X Y | down X Y | move X Y | up X Y | hover X Y |\n"
    "  press TEXT | back | wait-for TEXT|back | tapFigure N | key NAME | background |\n"
    "  foreground | resize W H | restart | dump | screenshot PATH\n"
    "  (canvas units; # starts a comment)\n";

}  // namespace

int main(int argc, char* argv[]) {
    apps::CommandLine args(
        argc, argv, {"--trace", "--help"},
        {"--assets", "--store", "--seed", "--size", "--script", "--open", "--now"});
    const auto size = args.size("--size");
    const auto seed = args.integer("--seed", 0, std::numeric_limits<long long>::max());
    const auto now = args.localTime("--now");
    // Help is answered before the error check, so it prints the usage and returns 0 even beside a
    // bad argument.
    if (args.flag("--help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!args.ok()) {
        std::fprintf(stderr, "tamsinor-headless: %s\n%s", args.error().c_str(), kUsage);
        return 2;
    }

    driver::Driver::Options options;
    options.assets = apps::findAssetRoot(args.value("--assets").value_or(""), argv[0],
                                         TAMSINOR_DEFAULT_ASSET_ROOT);
    options.store = args.value("--store").value_or("");
    // The range given above starts at 0, so the cast to unsigned cannot change the number.
    options.seed = static_cast<std::uint64_t>(seed.value_or(1));
    // Without --size the width and height keep the defaults of Options; the same goes for the
    // clock without --now.
    if (size) {
        options.width = size->width;
        options.height = size->height;
    }
    options.trace = args.flag("--trace");
    options.openMode = args.value("--open").value_or("");
    if (now) options.now = *now;

    // The stream is declared out here because script may point to it until runScript has finished.
    // A null script means that none was asked for.
    std::ifstream file;
    std::istream* script = nullptr;
    if (const auto path = args.value("--script")) {
        if (*path == "-") {
            script = &std::cin;
        } else {
            std::error_code ec;
            // On some systems a folder opens as a stream without an error and only fails when
            // read, so it is turned away by name first. The error_code form does not throw; a
            // missing path yields false and is reported by the open below.
            if (std::filesystem::is_directory(*path, ec)) {
                std::fprintf(stderr, "tamsinor-headless: the script %s is a folder\n",
                             path->c_str());
                return 2;
            }
            file.open(*path);
            if (!file) {
                std::fprintf(stderr, "tamsinor-headless: cannot read the script %s\n",
                             path->c_str());
                return 2;
            }
            script = &file;
        }
    }

    // The script is opened before the game is built, so a wrong path ends with status 2 without
    // the cost of a start-up. A failed start-up returns 1.
    driver::Driver game(options);
    if (!game.startUp()) {
        // A start-up can fail without a recorded reason, hence the fallback text.
        const std::string why = game.failure();
        std::fprintf(stderr, "tamsinor-headless: %s\n",
                     why.empty() ? "the game showed no screen" : why.c_str());
        return 1;
    }
    if (script != nullptr) {
        // A failed script passes on its own status, 1 or 2, and skips the closing dump, so
        // standard output then holds only what the script itself printed.
        if (const int status = game.runScript(*script, std::cout, std::cerr); status != 0) {
            return status;
        }
    }
    // The closing dump is printed even without a script. An indent of -1 keeps it on one line, and
    // the replace handler substitutes invalid UTF-8, which would otherwise make the serialiser
    // throw.
    std::cout << game.dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

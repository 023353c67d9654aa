// tamsinor-assets OUTDIR: draws and synthesises the game's assets into OUTDIR/sd, the
// descriptions compiled into the game into OUTDIR/embedded, the program's icons into
// OUTDIR/icons, and a contact sheet and a sound list into OUTDIR for review.
// tamsinor-assets --fonts OUTDIR SOURCE_FOLDER...: the fonts into OUTDIR/sd/fonts, cut to the
// characters of the texts in the sources (a step of its own, so that a changed text makes
// new fonts and nothing else). Same program, same bytes: nothing depends on time.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "art/Fonts.h"
#include "common/Generators.h"
#include "common/Pages.h"
#include "common/SourceTexts.h"

namespace {

int writeFonts(int argc, char** argv) {
    const std::filesystem::path dir = argv[2];
    const std::vector<std::filesystem::path> folders(argv + 3, argv + argc);
    assets::art::writeFonts(dir / "sd" / "fonts", assets::sourceTexts(folders));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool fonts = argc >= 2 && argv[1] == std::string("--fonts");
    if (fonts ? argc < 4 : argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n       %s --fonts OUTDIR SOURCE_FOLDER...\n",
                     argv[0], argv[0]);
        return 2;
    }
    try {
        if (fonts) return writeFonts(argc, argv);
        const std::filesystem::path dir = argv[1];
        assets::Report report;
        const assets::Output out{dir / "sd", dir / "embedded", report, dir / "icons"};
        // Start from empty folders, so that nothing stale is delivered.
        std::filesystem::remove_all(out.sd);
        std::filesystem::remove_all(out.embedded);
        std::filesystem::remove_all(out.icons);
        std::filesystem::create_directories(out.sd);
        std::filesystem::create_directories(out.embedded);

        using Generator = void (*)(const assets::Output&);
        const struct {
            const char* what;
            Generator run;
        } parts[] = {{"figures", assets::generateFigures},
                     {"sounds", assets::generateSounds},
                     {"art", assets::generateArt},
                     {"icons", assets::generateIcons}};
        for (const auto& part : parts) {
            if (part.run == nullptr) {
                std::fprintf(stderr, "tamsinor-assets: no %s generator linked, skipped\n",
                             part.what);
                continue;
            }
            part.run(out);
        }
        // Once every sheet is drawn: where each goes on the GPU.
        assets::placeOnPages(out);
        report.write(dir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tamsinor-assets: %s\n", e.what());
        return 1;
    }
    return 0;
}

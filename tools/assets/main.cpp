// tamsinor-assets OUTDIR: draws, synthesises and copies the game's assets into OUTDIR/sd,
// the descriptions compiled into the game into OUTDIR/embedded, the program's icons into
// OUTDIR/icons, and a contact sheet and a sound list into OUTDIR for review. Same program, same
// bytes: nothing depends on time.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "common/Generators.h"
#include "common/Pages.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    try {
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

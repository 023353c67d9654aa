#pragma once

#include <filesystem>

#include "common/Report.h"

namespace assets {

// Where a generator puts what it makes.
struct Output {
    std::filesystem::path sd;        // delivered files: assets/sd
    std::filesystem::path embedded;  // descriptions compiled into the game: NAME.xml
    Report& report;                  // contact sheet and sound list, for review
    std::filesystem::path icons;     // the program's icons: hicolor/ (desktop), web/
};

// One entry point per part of the asset set, each defined in its own folder. They are weak
// so that the generator links while a part is still missing; main skips a missing one.
[[gnu::weak]] void generateFigures(const Output& out);  // figures/: player11..51, In1..5
[[gnu::weak]] void generateSounds(const Output& out);   // sounds/: every sound id
[[gnu::weak]] void generateArt(const Output& out);      // art/: everything else (fonts: --fonts)
[[gnu::weak]] void generateIcons(const Output& out);    // art/AppIcons.cpp: icons/

}  // namespace assets

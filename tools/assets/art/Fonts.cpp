/*
 * Delivers the fonts into one directory, each with its licence beside it, and writes an index from
 * font name to file name. The index text grows as the files are copied and is written last, so a
 * failed copy throws before fonts.json is touched, though files copied earlier stay.
 */
#include "art/Fonts.h"

#include <fstream>
#include <stdexcept>

#include "art/Lettering.h"

namespace assets::art {

namespace {

struct DeliveredFont {
    const char* name;       // as the texts of the game name it
    const char* source;     // the Debian package's file
    const char* file;       // as delivered
    const char* copyright;  // the package's licence text
};

// Overwrites an existing target, so the delivery can be repeated into the same directory.
void copyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) throw std::runtime_error("cannot copy " + from.string() + ": " + ec.message());
}

}  // namespace

void copyFonts(const std::filesystem::path& dir) {
    const DeliveredFont fonts[] = {
        {"Verdana Bold", Lettering::bodyFontPath(), "DejaVuSans-Bold.ttf",
         "/usr/share/doc/fonts-dejavu-core/copyright"},
        {"BorisBlackBloxx", Lettering::displayFontPath(), "LeagueSpartan-Black.otf",
         "/usr/share/doc/fonts-league-spartan/copyright"},
    };
    std::filesystem::create_directories(dir);
    std::string json = "{\n";
    bool first = true;
    for (const auto& f : fonts) {
        copyFile(f.source, dir / f.file);
        const std::string stem = std::filesystem::path(f.file).stem().string();
        // The licence is named after the font: DejaVuSans-Bold.ttf gets
        // DejaVuSans-Bold.LICENSE.txt.
        copyFile(f.copyright, dir / (stem + ".LICENSE.txt"));
        // Names go in unescaped, so they must hold no quote or backslash.
        json += std::string(first ? "" : ",\n") + "  \"" + f.name + "\": \"" + f.file + "\"";
        first = false;
    }
    json += "\n}\n";
    std::ofstream out(dir / "fonts.json", std::ios::binary);
    out << json;
    if (!out) throw std::runtime_error("cannot write " + (dir / "fonts.json").string());
}

}  // namespace assets::art

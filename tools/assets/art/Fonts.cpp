/*
 * Cuts the source fonts down to the characters the game can show and delivers them with their
 * licences and a JSON index. The character set is worked out once from the texts and shared by
 * both faces, so each keeps the same repertoire as far as its source has the glyphs. Each face is
 * then subset in memory by HarfBuzz and written out, and the index comes last. Failures surface as
 * exceptions, which end the run at the first one.
 */
#include "art/Fonts.h"

#include <hb-subset.h>

#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>

#include "art/Lettering.h"

namespace assets::art {

namespace {

// Name and file go into fonts.json unescaped, so neither may hold a quote or a backslash.
struct DeliveredFont {
    const char* name;       // as the texts of the game name it
    const char* source;     // the Debian package's file
    const char* file;       // as delivered
    const char* copyright;  // the package's licence text
};

void copyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) throw std::runtime_error("cannot copy " + from.string() + ": " + ec.message());
}

// The destroy function is a template argument, so the pointers carry no extra state and HarfBuzz
// objects are released even when a throw leaves the scope.
template <class T, void (*Destroy)(T*)>
struct HbDeleter {
    void operator()(T* p) const { Destroy(p); }
};
using Blob = std::unique_ptr<hb_blob_t, HbDeleter<hb_blob_t, hb_blob_destroy>>;
using Face = std::unique_ptr<hb_face_t, HbDeleter<hb_face_t, hb_face_destroy>>;
using Input =
    std::unique_ptr<hb_subset_input_t, HbDeleter<hb_subset_input_t, hb_subset_input_destroy>>;
using Buffer = std::unique_ptr<hb_buffer_t, HbDeleter<hb_buffer_t, hb_buffer_destroy>>;

void writeSubset(const char* source, const std::vector<char32_t>& kept,
                 const std::filesystem::path& to) {
    const Blob blob(hb_blob_create_from_file_or_fail(source));
    if (!blob) throw std::runtime_error(std::string("cannot read the font ") + source);
    const Face face(hb_face_create(blob.get(), 0));
    const Input input(hb_subset_input_create_or_fail());
    if (!input) throw std::runtime_error("harfbuzz: no memory for a subset");
    // The set belongs to the input, so it gets no owner of its own here.
    hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
    for (char32_t c : kept) hb_set_add(unicodes, c);
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_NO_HINTING);
    const Face subset(hb_subset_or_fail(face.get(), input.get()));
    if (!subset) throw std::runtime_error(std::string("harfbuzz could not subset ") + source);
    const Blob bytes(hb_face_reference_blob(subset.get()));
    unsigned int length = 0;
    const char* data = hb_blob_get_data(bytes.get(), &length);
    std::ofstream out(to, std::ios::binary);
    out.write(data, length);
    // Writing zero bytes leaves the stream good, so an empty subset has to be caught by its
    // length.
    if (!out || length == 0) throw std::runtime_error("cannot write " + to.string());
}

}  // namespace

// HarfBuzz serves only as a UTF-8 decoder: until a buffer is shaped, its glyph infos hold Unicode
// code points. For "é\n", 0xE9 is kept and 0x0A dropped. The std::set makes the result ascending
// and free of duplicates.
std::vector<char32_t> keptCharacters(const std::vector<std::string>& texts) {
    std::set<char32_t> kept;
    for (char32_t c = 0x20; c <= 0x7E; ++c) kept.insert(c);
    const Buffer buffer(hb_buffer_create());
    for (const auto& text : texts) {
        // Adding text appends, so the previous text is cleared first.
        hb_buffer_clear_contents(buffer.get());
        hb_buffer_add_utf8(buffer.get(), text.data(), static_cast<int>(text.size()), 0, -1);
        unsigned int count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer.get(), &count);
        // Line breaks and tabs are laid out, not drawn.
        for (unsigned int i = 0; i < count; ++i)
            if (info[i].codepoint >= 0x20) kept.insert(info[i].codepoint);
    }
    return {kept.begin(), kept.end()};
}

void writeFonts(const std::filesystem::path& dir, const std::vector<std::string>& texts) {
    const DeliveredFont fonts[] = {
        {"Verdana Bold", Lettering::bodyFontPath(), "DejaVuSans-Bold.ttf",
         "/usr/share/doc/fonts-dejavu-core/copyright"},
        {"BorisBlackBloxx", Lettering::displayFontPath(), "LeagueSpartan-Black.otf",
         "/usr/share/doc/fonts-league-spartan/copyright"},
    };
    const std::vector<char32_t> kept = keptCharacters(texts);
    // Everything already in dir is deleted, so it must hold nothing but this function's output.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string json = "{\n";
    bool first = true;
    for (const auto& f : fonts) {
        writeSubset(f.source, kept, dir / f.file);
        // DejaVuSans-Bold.ttf gives DejaVuSans-Bold.LICENSE.txt; two files sharing a stem would
        // overwrite each other's licence.
        const std::string stem = std::filesystem::path(f.file).stem().string();
        copyFile(f.copyright, dir / (stem + ".LICENSE.txt"));
        // The comma goes before every entry but the first, since JSON allows none after the last.
        json += std::string(first ? "" : ",\n") + "  \"" + f.name + "\": \"" + f.file + "\"";
        first = false;
    }
    json += "\n}\n";
    std::ofstream out(dir / "fonts.json", std::ios::binary);
    out << json;
    if (!out) throw std::runtime_error("cannot write " + (dir / "fonts.json").string());
}

}  // namespace assets::art

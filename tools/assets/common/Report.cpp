/*
 * Gathers references to drawn surfaces and the lengths of sounds under one mutex, then turns them
 * into a contact sheet and a text list. A picture, whether handed over as a surface or read back
 * from PNG, goes through addFrames, which takes the cairo reference that the destructor later
 * gives back. The writers copy the shared lists while holding the lock and do the slow sorting and
 * drawing after letting it go. The sheet's height is worked out before drawing starts, so the
 * layout sums and the drawing loops must agree.
 */
#include "common/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "common/FontFace.h"

namespace assets {

namespace {

constexpr int SHEET_WIDTH = 2400;
constexpr int MARGIN = 16;
constexpr int CELL = 200;        // box of a single texture's thumbnail
constexpr int LABEL = 34;        // room for two label lines
constexpr int STRIP_FRAME = 84;  // box of one frame of a sequence
// A full strip has to fit the sheet: 24 frames at a step of 84 + 8 take 2208 pixels, which with
// the left margin of 16 stays within 2400. Redo this sum before raising either strip constant.
constexpr int STRIP_MAX = 24;    // frames shown per sequence, sampled evenly

// Makes transparent parts of a picture visible. The squares start one column later on odd rows and
// may run past the box, so the clip trims them: a box of 84 gets squares reaching 88. The save and
// restore pair keeps that clip from affecting later drawing.
void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.82, 0.82, 0.82);
    constexpr int s = 8;
    for (int j = 0; j * s < h; ++j)
        for (int i = (j % 2); i * s < w; i += 2) cairo_rectangle(cr, x + i * s, y + j * s, s, s);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws the surface fitted into the box (never enlarged more than twice), centred.
void thumbnail(cairo_t* cr, cairo_surface_t* s, double x, double y, double box) {
    const double w = cairo_image_surface_get_width(s);
    const double h = cairo_image_surface_get_height(s);
    // The tighter side decides. A 400x100 picture in a box of 200 gets min(0.5, 2, 2) = 0.5 and is
    // drawn 200x50, 75 down from the top; a 32x32 one stops at 2 and is drawn 64x64.
    const double k = std::min({box / w, box / h, 2.0});
    checkerboard(cr, x, y, box, box);
    cairo_save(cr);
    cairo_translate(cr, x + (box - w * k) / 2, y + (box - h * k) / 2);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, s, 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the source is chosen.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    cairo_set_line_width(cr, 1);
    // The half-pixel inset puts the one-pixel line on whole pixels, which keeps the frame sharp
    // and inside the box.
    cairo_rectangle(cr, x + 0.5, y + 0.5, box - 1, box - 1);
    cairo_stroke(cr);
}

// The sheet's own lettering, loaded from the font files like the art's.
struct Labels {
    // Loading throws when a font file cannot be opened, so no contact sheet can be made without
    // both.
    FontFace regular = loadFontFace("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    FontFace bold = loadFontFace("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");

    void draw(cairo_t* cr, double x, double y, const std::string& text, double size,
              bool heavy) const {
        cairo_set_font_face(cr, (heavy ? bold : regular).get());
        cairo_set_font_size(cr, size);
        useExactOutlines(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, text.c_str());
    }
};

std::string sizeText(cairo_surface_t* s) {
    return std::to_string(cairo_image_surface_get_width(s)) + "x" +
           std::to_string(cairo_image_surface_get_height(s));
}

}  // namespace

Report::~Report() {
    for (auto& e : entries_)
        for (auto* s : e.frames) cairo_surface_destroy(s);
}

void Report::addTexture(const std::string& name, cairo_surface_t* surface) {
    addFrames(name, {surface});
}

void Report::addTexture(const std::string& name, const std::filesystem::path& png) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw std::runtime_error("contact sheet: cannot read " + png.string());
    }
    addTexture(name, s);
    // The entry holds its own reference by now, so this gives back only the one from reading the
    // file.
    cairo_surface_destroy(s);
}

void Report::addFrames(const std::string& name, const std::vector<cairo_surface_t*>& frames) {
    Entry e{name, {}};
    for (auto* s : frames) e.frames.push_back(cairo_surface_reference(s));
    const std::lock_guard lock(mutex_);
    entries_.push_back(std::move(e));
}

void Report::addSound(const std::string& id, double seconds) {
    const std::lock_guard lock(mutex_);
    sounds_.push_back({id, seconds});
}

// The copies take no cairo references, so they are valid only while this Report lives. Entries
// that share a name stay in the order they were added.
std::vector<Report::Entry> Report::sortedEntries() const {
    std::vector<Entry> all;
    {
        const std::lock_guard lock(mutex_);
        all = entries_;  // borrowed references, owned by entries_
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return all;
}

void Report::write(const std::filesystem::path& dir) const {
    writeContactSheet(dir / "contact-sheet.png");
    writeSoundList(dir / "sounds.txt");
}

void Report::writeContactSheet(const std::filesystem::path& png) const {
    const auto all = sortedEntries();
    std::vector<const Entry*> singles, sequences;
    // An entry without frames is left off the sheet, so the later calls to front() always find a
    // frame.
    for (const auto& e : all)
        if (!e.frames.empty()) (e.frames.size() == 1 ? singles : sequences).push_back(&e);

    const int perRow = (SHEET_WIDTH - MARGIN) / (CELL + MARGIN);
    // Rounds up: with 11 pictures to a row, 12 pictures give (12 + 10) / 11 = 2 rows, and none
    // give 0.
    const int singleRows = (static_cast<int>(singles.size()) + perRow - 1) / perRow;
    const int seqRow = STRIP_FRAME + LABEL + MARGIN;
    const int height = 60 + singleRows * (CELL + LABEL + MARGIN) +
                       static_cast<int>(sequences.size()) * seqRow + 2 * MARGIN;

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, SHEET_WIDTH, height);
    cairo_t* cr = cairo_create(sheet);
    const Labels labels;
    const auto label = [&](double x, double y, const std::string& text, double size, bool heavy) {
        labels.draw(cr, x, y, text, size, heavy);
    };
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    label(MARGIN, 38,
          "Tamsinor assets: " + std::to_string(singles.size()) + " textures, " +
              std::to_string(sequences.size()) + " frame sequences",
          26, true);

    int y = 60;
    for (std::size_t i = 0; i < singles.size(); ++i) {
        const int col = static_cast<int>(i) % perRow;
        // Moves down only when a further row begins; the last row's height is added after the
        // loop, and only if there was a row.
        if (i > 0 && col == 0) y += CELL + LABEL + MARGIN;
        const int x = MARGIN + col * (CELL + MARGIN);
        cairo_surface_t* s = singles[i]->frames.front();
        thumbnail(cr, s, x, y, CELL);
        label(x, y + CELL + 15, singles[i]->name, 13, true);
        label(x, y + CELL + 30, sizeText(s), 12, false);
    }
    if (!singles.empty()) y += CELL + LABEL + MARGIN;

    for (const Entry* e : sequences) {
        const int n = static_cast<int>(e->frames.size());
        const int shown = std::min(n, STRIP_MAX);
        std::string title =
            e->name + "  (" + std::to_string(n) + " frames, " + sizeText(e->frames.front());
        if (shown < n) title += ", " + std::to_string(shown) + " shown, numbered";
        label(MARGIN, y + 15, title + ")", 14, true);
        for (int k = 0; k < shown; ++k) {
            // Spreads the samples over the sequence: 50 frames with 24 shown give indices 0, 2, 4,
            // 6, 8, 10, 12 and so on up to 47. As n is larger than shown here, no index comes
            // twice.
            const int index = shown < n ? k * n / shown : k;
            const int x = MARGIN + k * (STRIP_FRAME + 8);
            thumbnail(cr, e->frames[index], x, y + 22, STRIP_FRAME);
            label(x + 2, y + 22 + STRIP_FRAME + 11, std::to_string(index), 10, false);
        }
        y += seqRow;
    }

    cairo_destroy(cr);
    const auto status = cairo_surface_write_to_png(sheet, png.c_str());
    // The status is already copied, so the surface is freed before a failure throws.
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("contact sheet: cannot write " + png.string() + ": " +
                                 cairo_status_to_string(status));
}

void Report::writeSoundList(const std::filesystem::path& txt) const {
    std::vector<Sound> sounds;
    {
        const std::lock_guard lock(mutex_);
        sounds = sounds_;
    }
    std::stable_sort(sounds.begin(), sounds.end(),
                     [](const Sound& a, const Sound& b) { return a.id < b.id; });
    std::ofstream out(txt, std::ios::binary);
    if (!out) throw std::runtime_error("sound list: cannot write " + txt.string());
    for (const auto& s : sounds) {
        char line[160];
        // Bounded by the buffer, so a very long id is cut short. A length of 1.5 is printed as
        // 1.500, padded to seven characters so the column lines up.
        std::snprintf(line, sizeof line, "%-16s %7.3f s\n", s.id.c_str(), s.seconds);
        out << line;
    }
}

}  // namespace assets

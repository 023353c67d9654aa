/*
 * Assigns sheets to shared pages and writes each place into the sheet descriptions. The work runs
 * page by page: sizes are read from the PNG files, pack() sets the corners through pointers, and
 * describe() edits the XML files in place. The PNG files and descriptions must therefore exist
 * beforehand. Problems such as an unreadable PNG or a page that overflows end the run with an
 * exception, after which descriptions of earlier pages are already changed.
 */
#include "common/Pages.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace assets {
namespace {

// Position within the page stays 0, 0 until pack() fills it in.
struct Sheet {
    std::string name;  // the file stem: NAME.png
    int w = 0, h = 0;
    int x = 0, y = 0;
};

// When glyphs is set, a square of GLYPH_ROOM is packed along with the sheets, though no file
// stands behind it.
struct PagePlan {
    const char* page;
    std::vector<std::string> sheets;
    bool glyphs;
};

// Names must match PNG stems in the delivered folder. Sheets of equal area are placed in the order
// listed here.
const PagePlan PLANS[] = {
    {"interface", {"ui", "gameElements", "papers", "ball"}, true},
    {"figures1", {"player11", "player21", "player31", "player41"}, false},
    {"figures2", {"player51", "In1", "In2", "In3"}, false},
    {"figures3", {"In4", "In5"}, false},
};

// A PNG starts with an 8-byte signature, then the IHDR chunk's length and type, so the width lies
// at byte 16 and the height at 20. Reading 24 bytes is enough, without decoding the picture.
std::pair<int, int> pngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        throw std::runtime_error("pages: cannot read " + path.string());
    // PNG numbers are big-endian: bytes 0, 0, 4, 0 give 1024.
    const auto be = [&](int at) {
        return static_cast<int>(static_cast<std::uint32_t>(header[at]) << 24 |
                                static_cast<std::uint32_t>(header[at + 1]) << 16 |
                                static_cast<std::uint32_t>(header[at + 2]) << 8 | header[at + 3]);
    };
    return {be(16), be(20)};
}

// Guillotine placement, largest first, into the first free rectangle that holds it.
bool pack(std::vector<Sheet*>& sheets) {
    // A stable sort keeps ties in the caller's order, so the same sheets always get the same
    // places.
    std::stable_sort(sheets.begin(), sheets.end(), [](const Sheet* a, const Sheet* b) {
        return static_cast<long>(a->w) * a->h > static_cast<long>(b->w) * b->h;
    });
    struct Free {
        int x, y, w, h;
    };
    std::vector<Free> free{{0, 0, PAGE_SIZE, PAGE_SIZE}};
    for (Sheet* s : sheets) {
        const auto it = std::find_if(free.begin(), free.end(),
                                     [&](const Free& f) { return s->w <= f.w && s->h <= f.h; });
        if (it == free.end()) return false;
        // Copied because the erase below invalidates the iterator.
        const Free f = *it;
        free.erase(it);
        s->x = f.x;
        s->y = f.y;
        // The rest is cut into two parts that don't overlap: a strip to the right, as high as the
        // sheet, and everything below at full width. A 1024 x 512 sheet on an empty 2048 page
        // leaves 1024 x 512 at (1024, 0) and 2048 x 1536 at (0, 512).
        if (f.w > s->w) free.push_back({f.x + s->w, f.y, f.w - s->w, s->h});
        if (f.h > s->h) free.push_back({f.x, f.y + s->h, f.w, f.h - s->h});
        // Keeps the topmost, then leftmost, rectangle first for the next search.
        std::stable_sort(free.begin(), free.end(), [](const Free& a, const Free& b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
    }
    return true;
}

// A file that cannot be opened gives empty text, which describe() rejects because the root is not
// found.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Adds the page place to the root of every description of the sheet.
void describe(const std::filesystem::path& file, const Sheet& sheet, const char* page,
              const std::optional<Sheet>& glyphs) {
    std::string xml = readText(file);
    const std::string root = "<TextureAtlas imagePath=\"" + sheet.name + ".png\"";
    const auto at = xml.find(root);
    if (at == std::string::npos)
        throw std::runtime_error("pages: " + file.string() + " does not describe " + sheet.name);
    std::string place = " page=\"" + std::string(page) + "\" pageX=\"" + std::to_string(sheet.x) +
                        "\" pageY=\"" + std::to_string(sheet.y) + "\" pageSize=\"" +
                        std::to_string(PAGE_SIZE) + "\"";
    if (glyphs) {
        place += " glyphX=\"" + std::to_string(glyphs->x) + "\" glyphY=\"" +
                 std::to_string(glyphs->y) + "\" glyphSize=\"" + std::to_string(GLYPH_ROOM) + "\"";
    }
    // The root text still matches after this insertion, so a second run on the same file would
    // repeat the attributes; start from freshly written descriptions.
    xml.insert(at + root.size(), place);
    std::ofstream outFile(file, std::ios::binary);
    outFile << xml;
    if (!outFile) throw std::runtime_error("pages: cannot write " + file.string());
}

}  // namespace

void placeOnPages(const Output& out) {
    // Descriptions compiled in, by the sheet they describe.
    std::vector<std::pair<std::filesystem::path, std::string>> embedded;
    for (const auto& entry : std::filesystem::directory_iterator(out.embedded)) {
        const std::string xml = readText(entry.path());
        const auto at = xml.find("imagePath=\"");
        if (at == std::string::npos) continue;
        // 11 is the length of the searched text, so from points at the first letter of the sheet's
        // name.
        const auto from = at + 11, to = xml.find(".png\"", from);
        if (to != std::string::npos)
            embedded.emplace_back(entry.path(), xml.substr(from, to - from));
    }
    for (const PagePlan& plan : PLANS) {
        std::vector<Sheet> sheets;
        for (const auto& name : plan.sheets) {
            const auto [w, h] = pngSize(out.sd / (name + ".png"));
            sheets.push_back({name, w, h, 0, 0});
        }
        std::optional<Sheet> glyphs;
        if (plan.glyphs) glyphs = Sheet{"glyphs", GLYPH_ROOM, GLYPH_ROOM, 0, 0};
        std::vector<Sheet*> order;
        // pack() reorders these pointers, not the sheets; the vector must not grow from here on,
        // or they would dangle.
        for (auto& s : sheets) order.push_back(&s);
        if (glyphs) order.push_back(&*glyphs);
        if (!pack(order))
            throw std::runtime_error("pages: the sheets of page " + std::string(plan.page) +
                                     " do not fit " + std::to_string(PAGE_SIZE) + " pixels");
        for (const Sheet& s : sheets) {
            // The page that holds the glyphs says so in each of its sheets' descriptions.
            if (std::filesystem::exists(out.sd / (s.name + ".xml")))
                describe(out.sd / (s.name + ".xml"), s, plan.page, glyphs);
            // Matching goes by the imagePath inside, not the file name, and several descriptions
            // may name one sheet.
            for (const auto& [file, sheet] : embedded)
                if (sheet == s.name) describe(file, s, plan.page, glyphs);
        }
    }
    // The pages themselves, compiled in beside the descriptions: the game has their storage
    // made before its first frame (making one takes longer than a frame on a software GL).
    std::ofstream list(out.embedded / "pages.txt", std::ios::binary);
    for (const PagePlan& plan : PLANS) list << plan.page << ' ' << PAGE_SIZE << '\n';
    if (!list) throw std::runtime_error("pages: cannot write the list of pages");
}

}  // namespace assets

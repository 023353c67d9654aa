/*
 * Gathers frames, finds a small power-of-two sheet that holds them, copies their pixels over and
 * describes the layout as XML. Adding a frame only checks it, references its surface and settles
 * which part is used; packing and drawing wait until the atlas is written. Each candidate sheet is
 * tried with several frame orders, and the first order that places every frame fixes the positions
 * that the drawing, the border copies and the XML then share. Writing the XML file is a thin step
 * on top of the image path, so both ways return the same text.
 */
#include "common/AtlasBuilder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "common/PngWriter.h"

namespace assets {

namespace {

constexpr int MAX_SHEET = 8192;

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Shared edges count as inside, so two equal rectangles contain each other; the pruning in place()
// has to allow for that.
bool contains(const Rect& a, const Rect& b) {
    return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
}

// Strict comparisons: rectangles that merely touch do not intersect, so a free area beside a
// placed one stays whole.
bool intersects(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// MaxRects with the best-short-side-fit rule: every placement keeps the list of maximal free
// rectangles, so awkward mixes of sizes still pack tightly. Plain loops, no hashing: the same
// input always gives the same layout.
class MaxRects {
  public:
    MaxRects(int w, int h) { free_.push_back({0, 0, w, h}); }

    // Takes the free rectangle with the least space left on its tighter side, then on the other
    // side. For 30x20, a 40x21 space leaves 10 and 1 and beats a 32x64 space, which leaves 2 and
    // 44. The result sits in that space's top left corner. When nothing fits, the free list is
    // unchanged.
    std::optional<Rect> insert(int w, int h) {
        std::optional<Rect> best;
        int bestShort = 0, bestLong = 0;
        for (const Rect& f : free_) {
            if (f.w < w || f.h < h) continue;
            const int dx = f.w - w, dy = f.h - h;
            const int s = std::min(dx, dy), l = std::max(dx, dy);
            if (!best || s < bestShort || (s == bestShort && l < bestLong)) {
                best = Rect{f.x, f.y, w, h};
                bestShort = s;
                bestLong = l;
            }
        }
        if (best) place(*best);
        return best;
    }

  private:
    // Replaces each free rectangle the new one cuts with up to four full-length strips around it.
    // Placing 30x20 in the corner of 100x100 leaves 70x100 on the right and 100x80 below. The
    // strips overlap on purpose, so that a later wide or tall frame can use either; hence every
    // placement must check the whole list.
    void place(const Rect& used) {
        std::vector<Rect> next;
        for (const Rect& f : free_) {
            if (!intersects(f, used)) {
                next.push_back(f);
                continue;
            }
            if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
            if (used.x + used.w < f.x + f.w)
                next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
            if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
            if (used.y + used.h < f.y + f.h)
                next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
        }
        // Drop rectangles inside others (keep the first of two equal ones).
        free_.clear();
        for (std::size_t i = 0; i < next.size(); ++i) {
            bool inside = false;
            for (std::size_t j = 0; j < next.size() && !inside; ++j) {
                if (i == j || !contains(next[j], next[i])) continue;
                // Of two equal rectangles only the later is dropped. Without the index test each
                // would count as inside the other and the space would be lost.
                inside = !contains(next[i], next[j]) || j < i;
            }
            if (!inside) free_.push_back(next[i]);
        }
    }

    std::vector<Rect> free_;
};

// Bounding box of the pixels with any alpha; none when the surface is empty.
std::optional<Rect> opaqueBounds(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // The bounds start inside out, so the first visible pixel sets all four, and x1 still at -1
    // means none was found.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            // ARGB32 pixels are native-endian 32-bit words, so alpha is the top byte on any
            // machine.
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return std::nullopt;
    return Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Works character by character, so the ampersands it adds are not escaped again. The values stand
// in double quotes, which is why an apostrophe can stay as it is.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Copies the border pixels of a placed frame one pixel outwards, so that filtering at its
// edge samples its own colour rather than the transparent gap.
void extrude(unsigned char* data, int stride, int sheetW, int sheetH, const Rect& r) {
    // The stride is in bytes, so the row offset is added before the cast to pixels.
    auto px = [&](int x, int y) -> std::uint32_t& {
        return reinterpret_cast<std::uint32_t*>(data + y * stride)[x];
    };
    const int left = r.x - 1, right = r.x + r.w, top = r.y - 1, bottom = r.y + r.h;
    for (int y = r.y; y < r.y + r.h; ++y) {
        if (left >= 0) px(left, y) = px(r.x, y);
        if (right < sheetW) px(right, y) = px(r.x + r.w - 1, y);
    }
    // Runs one column past the frame on both sides, and the clamp fills the corners from the
    // frame's own corner pixels. A padding of 2 leaves each of two neighbours its own border pixel
    // in the gap.
    for (int x = std::max(left, 0); x <= std::min(right, sheetW - 1); ++x) {
        const int sx = std::clamp(x, r.x, r.x + r.w - 1);
        if (top >= 0) px(x, top) = px(sx, r.y);
        if (bottom < sheetH) px(x, bottom) = px(sx, r.y + r.h - 1);
    }
}

}  // namespace

// source is in the surface's coordinates and placed in the sheet's, both without padding. placed
// means something only after a packing attempt has succeeded.
struct AtlasBuilder::Frame {
    std::string name;
    cairo_surface_t* surface;  // own reference
    Rect source;               // the part that goes into the sheet
    bool trimmed;
    Rect placed;
};

AtlasBuilder::AtlasBuilder(std::string name, int padding)
    : name_(std::move(name)), padding_(std::max(padding, 0)) {}

AtlasBuilder::~AtlasBuilder() {
    for (auto& f : frames_) cairo_surface_destroy(f.surface);
}

// All checks come before the reference is taken, so a rejected frame leaves nothing to release.
// The pixels are copied only at writing time; a surface changed in between would no longer match
// its trimmed bounds.
void AtlasBuilder::add(const std::string& frameName, cairo_surface_t* surface, bool trim) {
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        throw std::invalid_argument("atlas " + name_ + ": frame " + frameName +
                                    " is not an ARGB32 image surface");
    for (const auto& f : frames_)
        if (f.name == frameName)
            throw std::invalid_argument("atlas " + name_ + ": duplicate frame " + frameName);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    if (w <= 0 || h <= 0)
        throw std::invalid_argument("atlas " + name_ + ": frame " + frameName + " is empty");
    Rect source{0, 0, w, h};
    bool trimmed = false;
    if (trim) {
        // A fully transparent frame keeps one pixel, so it still has a region.
        source = opaqueBounds(surface).value_or(Rect{0, 0, 1, 1});
        // Set even when nothing could be cut off, so a frame added with trim always gets its frame
        // attributes in the XML.
        trimmed = true;
    }
    frames_.push_back({frameName, cairo_surface_reference(surface), source, trimmed, {}});
}

std::string AtlasBuilder::write(const std::filesystem::path& dir) {
    const std::string xml = writeImageOnly(dir);
    const auto path = dir / (name_ + ".xml");
    // Binary mode keeps the line ends as they are, so the file has the same bytes on every
    // platform.
    std::ofstream out(path, std::ios::binary);
    out << xml;
    if (!out) throw std::runtime_error("atlas " + name_ + ": cannot write " + path.string());
    return xml;
}

std::string AtlasBuilder::writeImageOnly(const std::filesystem::path& dir) {
    if (frames_.empty()) throw std::logic_error("atlas " + name_ + " has no frames");
    const int pad = padding_;

    // Orders to try, each with ties kept in the order of the calls: tall first, large first,
    // long side first, wide first. The first that fits the smallest sheet wins.
    using Key = long long (*)(const Rect&);
    // The factor exceeds any side that fits a sheet, so the first measure decides and the second
    // only breaks ties: 64 wide and 32 high gives 3200064 for tall first. The casts keep the
    // products out of int range trouble.
    const Key keys[] = {
        [](const Rect& r) { return static_cast<long long>(r.h) * 100000 + r.w; },
        [](const Rect& r) { return static_cast<long long>(r.w) * r.h; },
        [](const Rect& r) {
            return static_cast<long long>(std::max(r.w, r.h)) * 100000 + std::min(r.w, r.h);
        },
        [](const Rect& r) { return static_cast<long long>(r.w) * 100000 + r.h; },
    };
    std::vector<std::vector<std::size_t>> orders;
    for (Key key : keys) {
        std::vector<std::size_t> order(frames_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return key(frames_[a].source) > key(frames_[b].source);
        });
        orders.push_back(std::move(order));
    }

    // Cheap lower bounds that rule out sheets before any packing. Area counts one padding per side
    // pair, as the packer does, while the largest sides need padding at both ends. Passing them
    // does not prove that the frames fit.
    long long area = 0;
    int maxW = 0, maxH = 0;
    for (const auto& f : frames_) {
        area += static_cast<long long>(f.source.w + pad) * (f.source.h + pad);
        maxW = std::max(maxW, f.source.w + 2 * pad);
        maxH = std::max(maxH, f.source.h + 2 * pad);
    }

    // Candidate sheets by area: s x s, 2s x s, s x 2s, then the next s.
    int sheetW = 0, sheetH = 0;
    // With s at 256 the sheets are 256x256, 512x256 and 256x512, then 512x512 follows. A sheetW of
    // 0 means nothing has fitted yet and keeps the search going.
    for (int s = 1; s <= MAX_SHEET && sheetW == 0; s *= 2) {
        const int shapes[3][2] = {{s, s}, {2 * s, s}, {s, 2 * s}};
        for (const auto& shape : shapes) {
            const int w = shape[0], h = shape[1];
            if (w > MAX_SHEET || h > MAX_SHEET) continue;
            if (w < maxW || h < maxH || static_cast<long long>(w) * h < area) continue;
            // Packed inside (pad, pad, w - pad, h - pad), each frame with pad after it.
            for (const auto& order : orders) {
                // Each order starts with an empty packer. The size is positive here, because the
                // sheet is at least as wide and high as a frame with padding on both sides.
                MaxRects packer(w - pad, h - pad);
                bool ok = true;
                for (std::size_t i : order) {
                    const Rect& src = frames_[i].source;
                    const auto r = packer.insert(src.w + pad, src.h + pad);
                    if (!r) {
                        ok = false;
                        break;
                    }
                    // With padding 2, a 30x20 frame asks for 32x22; packed at 0, 0 it lands at 2,
                    // 2, and a neighbour packed at x 32 lands at 34, leaving columns 32 and 33
                    // free. A failed order leaves stale positions, which the next attempt
                    // overwrites.
                    frames_[i].placed = {r->x + pad, r->y + pad, src.w, src.h};
                }
                if (ok) {
                    sheetW = w;
                    sheetH = h;
                    break;
                }
            }
            if (sheetW != 0) break;
        }
    }
    if (sheetW == 0)
        throw std::runtime_error("atlas " + name_ + ": frames do not fit a " +
                                 std::to_string(MAX_SHEET) + " sheet");

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetW, sheetH);
    cairo_t* cr = cairo_create(sheet);
    // SOURCE replaces the sheet's pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (const auto& f : frames_) {
        // The offset places the surface's origin, not its visible part: with source.x 5 and
        // placed.x 34 the origin goes to 29, so column 5 lands on 34. The rectangle below keeps
        // the rest of the surface out.
        cairo_set_source_surface(cr, f.surface, f.placed.x - f.source.x, f.placed.y - f.source.y);
        cairo_rectangle(cr, f.placed.x, f.placed.y, f.placed.w, f.placed.h);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    // Cairo must finish its drawing before the pixels are touched directly, and must be told
    // afterwards that they changed.
    cairo_surface_flush(sheet);
    if (pad > 0) {
        unsigned char* data = cairo_image_surface_get_data(sheet);
        const int stride = cairo_image_surface_get_stride(sheet);
        for (const auto& f : frames_) extrude(data, stride, sheetW, sheetH, f.placed);
        cairo_surface_mark_dirty(sheet);
    }
    // Frees the sheet on every way out from here, also when writing the PNG throws.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> owned(
        sheet, cairo_surface_destroy);
    writePng(sheet, dir / (name_ + ".png"));

    // Entries in name order, so a description reads like the frame sequences it holds.
    std::vector<const Frame*> byName;
    for (const auto& f : frames_) byName.push_back(&f);
    // Names compare character by character, so "run10" comes before "run2" unless the numbers are
    // zero-padded. Sorting pointers leaves frames_ in call order, which a later packing relies on
    // for its ties.
    std::stable_sort(byName.begin(), byName.end(),
                     [](const Frame* a, const Frame* b) { return a->name < b->name; });

    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" +
                      escape(name_) + ".png\">\n";
    for (const Frame* f : byName) {
        xml += "  <SubTexture name=\"" + escape(f->name) + "\" x=\"" + std::to_string(f->placed.x) +
               "\" y=\"" + std::to_string(f->placed.y) + "\" width=\"" +
               std::to_string(f->placed.w) + "\" height=\"" + std::to_string(f->placed.h) + "\"";
        if (f->trimmed) {
            // The offsets are negative: they place the full frame relative to the trimmed region.
            // A 64 wide frame with 5 empty columns cut on the left and 40 kept gets width 40,
            // frameX -5 and frameWidth 64.
            xml += " frameX=\"" + std::to_string(-f->source.x) + "\" frameY=\"" +
                   std::to_string(-f->source.y) + "\" frameWidth=\"" +
                   std::to_string(cairo_image_surface_get_width(f->surface)) + "\" frameHeight=\"" +
                   std::to_string(cairo_image_surface_get_height(f->surface)) + "\"";
        }
        xml += "/>\n";
    }
    xml += "</TextureAtlas>\n";
    return xml;
}

}  // namespace assets

#include "engine/render/TextDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/display/TextField.h"
#include "engine/platform/Log.h"
#include "engine/render/GlTexture.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr int kAtlasSize = 1024;
// Text is baked at most this large; bigger text is scaled up from it.
constexpr int kMaxPixelSize = 256;
// Frames a layout is kept for a field that is not drawn (hidden, off the tree).
constexpr std::uint64_t kKeepFrames = 120;

bool sameObject(const std::weak_ptr<const DisplayObject>& a,
                const std::weak_ptr<const DisplayObject>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

float horizontalStart(HAlign align, float boxWidth, float lineWidth) {
    switch (align) {
        case HAlign::Left:
            return 0;
        case HAlign::Center:
            return (boxWidth - lineWidth) * 0.5f;
        case HAlign::Right:
            return boxWidth - lineWidth;
    }
    return 0;
}

float verticalStart(VAlign align, float boxHeight, float blockHeight) {
    switch (align) {
        case VAlign::Top:
            return 0;
        case VAlign::Center:
            return (boxHeight - blockHeight) * 0.5f;
        case VAlign::Bottom:
            return boxHeight - blockHeight;
    }
    return 0;
}

}  // namespace

TextDrawer::TextDrawer(Renderer& renderer, const FontRegistry& fonts)
    : renderer_(renderer), fonts_(fonts), atlas_(kAtlasSize) {}

TextDrawer::~TextDrawer() = default;

bool TextDrawer::build(const TextField& field, int pixelSize, TextLayout& layout) {
    const auto font = fonts_.find(field.fontName());
    if (!font) return false;
    ++layoutsBuilt_;
    if (layout.build(*font, pixelSize, field.text(), atlas_)) return true;
    // The atlas is full. Quads already batched sample it as it is, so draw them first, then
    // start the atlas afresh; layouts made before see the new generation and build again.
    renderer_.flush();
    atlas_.clear();
    if (!layout.build(*font, pixelSize, field.text(), atlas_))
        Log::warning("Text: \"" + field.text().substr(0, 40) + "\" at " +
                     std::to_string(pixelSize) +
                     " px needs more than the whole glyph atlas; "
                     "drawn in part");
    return true;
}

const TextLayout* TextDrawer::layoutFor(const TextField& field, int pixelSize) {
    // The common case first, without touching the field's reference counts: a layout kept for
    // this address whose field is still alive is this field's (no other object can live there).
    if (const auto found = layouts_.find(&field); found != layouts_.end()) {
        CachedLayout& cached = found->second;
        if (cached.revision == field.revision() && cached.pixelSize == pixelSize &&
            cached.fontsRevision == fonts_.revision() &&
            cached.layout.atlasGeneration() == atlas_.generation() && !cached.field.expired()) {
            cached.lastFrame = frame_;
            return &cached.layout;
        }
    }
    std::weak_ptr<const DisplayObject> self = field.weak_from_this();
    if (self.expired()) return build(field, pixelSize, scratch_) ? &scratch_ : nullptr;

    CachedLayout& cached = layouts_[&field];
    cached.lastFrame = frame_;
    if (sameObject(cached.field, self) && cached.revision == field.revision() &&
        cached.pixelSize == pixelSize && cached.fontsRevision == fonts_.revision() &&
        cached.layout.atlasGeneration() == atlas_.generation())
        return &cached.layout;

    cached.field = self;
    cached.revision = field.revision();
    cached.pixelSize = pixelSize;
    cached.fontsRevision = fonts_.revision();
    if (!build(field, pixelSize, cached.layout)) {
        layouts_.erase(&field);
        return nullptr;
    }
    return &cached.layout;
}

void TextDrawer::usePage(std::shared_ptr<GlTexture> page, std::string name, int x, int y,
                         int size) {
    if (!page || (atlasTexture_ == page && atlasX_ == x && atlasY_ == y)) return;
    // Quads already batched sample the old atlas: they go first.
    renderer_.flush();
    if (size != atlas_.size()) atlas_ = GlyphAtlas(size);
    atlas_.place(x, y, page->width());
    atlasTexture_ = std::move(page);
    pageName_ = std::move(name);
    atlasX_ = x;
    atlasY_ = y;
}

void TextDrawer::uploadAtlas() {
    if (!pageName_.empty()) {
        const int first = atlas_.firstDirtyRow(), end = atlas_.endDirtyRow();
        if (end <= first) return;
        atlasTexture_->updateRegion(
            atlasX_, atlasY_ + first, atlas_.size(), end - first,
            &atlas_.pixels().rgba[static_cast<size_t>(first) * atlas_.size() * 4]);
        atlas_.markUploaded();
        renderer_.pageChanged(pageName_);
        return;
    }
    if (!atlasTexture_) {
        atlasTexture_ = std::make_shared<GlTexture>(renderer_.owner(), atlas_.size(), atlas_.size(),
                                                    atlas_.pixels().rgba.data(), false);
        atlas_.markUploaded();
        return;
    }
    const int first = atlas_.firstDirtyRow(), end = atlas_.endDirtyRow();
    if (end <= first) return;
    atlasTexture_->updateRows(
        first, end - first, &atlas_.pixels().rgba[static_cast<size_t>(first) * atlas_.size() * 4]);
    atlas_.markUploaded();
}

void TextDrawer::draw(const TextField& field, const Matrix& toStage, float alpha, BlendMode mode) {
    if (field.text().empty() || alpha <= 0 || field.fontSize() <= 0) return;
    // The on-screen size of one local unit, along the field's vertical axis.
    // (Not std::hypot: these are small numbers, and it is slow.)
    const float unitPixels = std::sqrt(toStage.c * toStage.c + toStage.d * toStage.d);
    const float exactSize = field.fontSize() * unitPixels;
    if (exactSize < 1) return;  // under a pixel: nothing to see
    const int pixelSize = std::min(static_cast<int>(std::lround(exactSize)), kMaxPixelSize);
    // Layout pixels per local unit: the screen's, unless the bake size was capped.
    const float pixelsPerUnit =
        pixelSize == kMaxPixelSize ? pixelSize / field.fontSize() : unitPixels;

    const TextLayout* layout = layoutFor(field, pixelSize);
    if (layout == nullptr) return;
    uploadAtlas();

    // Layout pixels to stage pixels.
    const float k = 1.0f / pixelsPerUnit;
    const Matrix m{toStage.a * k, toStage.b * k, toStage.c * k,
                   toStage.d * k, toStage.tx,    toStage.ty};
    const float boxWidth = field.boxWidth() * pixelsPerUnit;
    const float boxHeight = field.boxHeight() * pixelsPerUnit;
    const float top = std::round(verticalStart(field.vAlign(), boxHeight, layout->blockHeight()));

    // The glyphs' corners through m but for its translation: each copy (the outline's, then the
    // letters) adds its own.
    const auto& glyphs = layout->glyphs();
    if (shape_.size() < glyphs.size() * 4) shape_.resize(glyphs.size() * 4);
    Vertex* v = shape_.data();
    for (const TextLine& line : layout->lines()) {
        const float left = std::round(horizontalStart(field.hAlign(), boxWidth, line.width));
        for (int i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
            const LaidOutGlyph& g = glyphs[static_cast<size_t>(i)];
            const float x0 = left + g.x0, x1 = left + g.x1;
            const float y0 = top + g.y0, y1 = top + g.y1;
            v[0] = {m.a * x0 + m.c * y0, m.b * x0 + m.d * y0, g.u0, g.v0, 0};
            v[1] = {m.a * x1 + m.c * y0, m.b * x1 + m.d * y0, g.u1, g.v0, 0};
            v[2] = {m.a * x0 + m.c * y1, m.b * x0 + m.d * y1, g.u0, g.v1, 0};
            v[3] = {m.a * x1 + m.c * y1, m.b * x1 + m.d * y1, g.u1, g.v1, 0};
            v += 4;
        }
    }
    const auto drawn = static_cast<int>(v - shape_.data());  // vertices of one copy
    if (drawn == 0) return;

    // Where each copy goes, in drawing order; unrotated text starts on a whole pixel, so its
    // glyphs, baked and laid out in whole pixels, land on whole pixels.
    struct Copy {
        float tx, ty;
        std::uint32_t rgba;
    };
    std::array<Copy, TextField::kOutlineCopies + 1> copies;
    std::size_t count = 0;
    const bool unrotated = m.b == 0 && m.c == 0;
    const auto add = [&](float tx, float ty, std::uint32_t rgba) {
        copies[count++] =
            unrotated ? Copy{std::round(tx), std::round(ty), rgba} : Copy{tx, ty, rgba};
    };
    if (field.outlineWidth() > 0) {
        if (field.outlineWidth() != offsetsWidth_) {
            offsetsWidth_ = field.outlineWidth();
            offsets_ = TextField::outlineOffsets(offsetsWidth_);
        }
        const std::uint32_t edge = premultipliedColor(field.outlineColor(), alpha);
        for (const Point o : offsets_) {
            add(toStage.tx + (toStage.a * o.x + toStage.c * o.y),
                toStage.ty + (toStage.b * o.x + toStage.d * o.y), edge);
        }
    }
    add(m.tx, m.ty, premultipliedColor(field.color(), alpha));

    // The copies go to the batch as one run, written in place; one too long for a batch goes
    // through a list of its own, in parts.
    const Renderer::Box shape = Renderer::boxOf(shape_.data(), drawn);
    Renderer::Box box{shape.left + copies[0].tx, shape.top + copies[0].ty,
                      shape.right + copies[0].tx, shape.bottom + copies[0].ty};
    for (std::size_t c = 1; c < count; ++c) {
        box.left = std::min(box.left, shape.left + copies[c].tx);
        box.top = std::min(box.top, shape.top + copies[c].ty);
        box.right = std::max(box.right, shape.right + copies[c].tx);
        box.bottom = std::max(box.bottom, shape.bottom + copies[c].ty);
    }
    const int quads = drawn / 4 * static_cast<int>(count);
    const GLuint texture = atlasTexture_->name();
    const bool inPlace = quads <= Renderer::kMaxQuads;
    if (!inPlace && quads_.size() < static_cast<std::size_t>(quads) * 4)
        quads_.resize(static_cast<std::size_t>(quads) * 4);
    Vertex* to = inPlace ? renderer_.placeQuads(quads, texture, mode, box) : quads_.data();
    if (to == nullptr) return;  // clipped away
    for (std::size_t c = 0; c < count; ++c) {
        const Copy& copy = copies[c];
        for (int i = 0; i < drawn; ++i, ++to) {
            const Vertex& from = shape_[static_cast<std::size_t>(i)];
            *to = {from.x + copy.tx, from.y + copy.ty, from.u, from.v, copy.rgba};
        }
    }
    if (!inPlace) renderer_.addQuads(quads_.data(), quads, texture, mode);
}

void TextDrawer::endFrame() {
    // Looked over now and then, not every frame: forgetting a layout a little later is harmless.
    if (++frame_ % 32 != 0) return;
    std::erase_if(layouts_, [&](const auto& entry) {
        return entry.second.field.expired() || entry.second.lastFrame + kKeepFrames < frame_;
    });
}

}  // namespace engine

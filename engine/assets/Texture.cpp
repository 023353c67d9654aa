/*
 * Makes textures as rectangles over a shared TextureSource and works out their texture
 * coordinates. Each factory sets the source, region and rotation before calling cacheUvs, which
 * reads all three. Placing a source on a page bumps its placement count; each texture compares
 * that with the count it cached, so existing frames pick up the new page at their next uv() call.
 */
#include "engine/assets/Texture.h"

#include <atomic>

namespace engine {

std::uint64_t TextureSource::nextId() {
    static std::atomic<std::uint64_t> counter{1};
    return counter++;
}

std::shared_ptr<Texture> Texture::fromSource(std::shared_ptr<TextureSource> source) {
    auto t = std::make_shared<Texture>();
    // Pixels to logical units: 512 pixels at scale 2 are 256 wide. This has to read source before
    // the next line moves it away.
    t->region_ = {0, 0, source->pixelWidth / source->scale, source->pixelHeight / source->scale};
    t->source_ = std::move(source);
    t->cacheUvs();
    return t;
}

std::shared_ptr<Texture> Texture::fromPixels(PixelData pixels, float scale, bool mipmaps) {
    auto source = std::make_shared<TextureSource>();
    source->pixelWidth = pixels.width;
    source->pixelHeight = pixels.height;
    // Sizes are divided by the scale, so zero or a negative value becomes 1.
    source->scale = scale > 0 ? scale : 1;
    source->mipmaps = mipmaps;
    source->id = TextureSource::nextId();
    source->pixels = std::make_shared<const PixelData>(std::move(pixels));
    return fromSource(std::move(source));
}

std::shared_ptr<Texture> Texture::fromRegion(const std::shared_ptr<const Texture>& parent,
                                             Rectangle region, std::optional<Rectangle> frame,
                                             bool rotated) {
    auto t = std::make_shared<Texture>();
    // Sharing the parent's source means one upload and one placement serve all its frames.
    t->source_ = parent->source_;
    // Regions nest: a region of a region is offset by the parent's.
    t->region_ = {parent->region_.x + region.x, parent->region_.y + region.y, region.width,
                  region.height};
    t->frame_ = frame;
    t->rotated_ = rotated;
    t->cacheUvs();
    return t;
}

float Texture::width() const {
    return frame_ ? frame_->width : nativeWidth();
}
float Texture::height() const {
    return frame_ ? frame_->height : nativeHeight();
}

bool TextureSource::place(const PagePlace& where) {
    // Touching the page's far edge is allowed: 512 pixels at x 1536 fit a page of 2048. All checks
    // come before the first write, so a refused place leaves the source as it was.
    const auto inside = [&](int x, int y, int w, int h) {
        return x >= 0 && y >= 0 && w >= 0 && h >= 0 && x + w <= where.size && y + h <= where.size;
    };
    const bool powerOfTwo = where.size > 0 && (where.size & (where.size - 1)) == 0;
    if (where.page.empty() || !powerOfTwo || !inside(where.x, where.y, pixelWidth, pixelHeight) ||
        (where.glyphSize > 0 &&
         !inside(where.glyphX, where.glyphY, where.glyphSize, where.glyphSize)))
        return false;
    page = where;
    ++placement;
    return true;
}

// Const because uv() calls it on const textures; it writes only mutable members. Recording the
// placement count first marks the cache as current.
void Texture::cacheUvs() const {
    placement_ = source_->placement;
    float u0, v0, u1, v1;
    if (source_->page.page.empty()) {
        const float sw = source_->pixelWidth / source_->scale;
        const float sh = source_->pixelHeight / source_->scale;
        u0 = region_.x / sw, v0 = region_.y / sh;
        u1 = region_.right() / sw, v1 = region_.bottom() / sh;
    } else {  // in pixels of the page the renderer samples
        // The region goes back to pixels, is shifted by the sheet's place and divided by the page
        // size. Region x 128 at scale 2, on a sheet at x 1024 of a 2048 page, gives (1024 + 256) /
        // 2048 = 0.625.
        const PagePlace& p = source_->page;
        const float s = source_->scale, size = static_cast<float>(p.size);
        u0 = (static_cast<float>(p.x) + region_.x * s) / size;
        v0 = (static_cast<float>(p.y) + region_.y * s) / size;
        u1 = (static_cast<float>(p.x) + region_.right() * s) / size;
        v1 = (static_cast<float>(p.y) + region_.bottom() * s) / size;
    }
    if (!rotated_) {
        uvs_[0] = {u0, v0};
        uvs_[1] = {u1, v0};
        uvs_[2] = {u0, v1};
        uvs_[3] = {u1, v1};
        return;
    }
    // Stored turned 90 degrees clockwise: the drawn top-left lies at the stored top-right.
    uvs_[0] = {u1, v0};
    // The drawn top edge runs down the stored right side, so the drawn top-right is the stored
    // bottom-right.
    uvs_[1] = {u1, v1};
    uvs_[2] = {u0, v0};
    uvs_[3] = {u0, v1};
}

}  // namespace engine

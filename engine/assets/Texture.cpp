#include "engine/assets/Texture.h"

#include <atomic>

namespace engine {

std::uint64_t TextureSource::nextId() {
    static std::atomic<std::uint64_t> counter{1};
    return counter++;
}

std::shared_ptr<Texture> Texture::fromSource(std::shared_ptr<TextureSource> source) {
    auto t = std::make_shared<Texture>();
    t->region_ = {0, 0, source->pixelWidth / source->scale, source->pixelHeight / source->scale};
    t->source_ = std::move(source);
    t->cacheUvs();
    return t;
}

std::shared_ptr<Texture> Texture::fromPixels(PixelData pixels, float scale, bool mipmaps) {
    auto source = std::make_shared<TextureSource>();
    source->pixelWidth = pixels.width;
    source->pixelHeight = pixels.height;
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

void Texture::cacheUvs() {
    const float sw = source_->pixelWidth / source_->scale;
    const float sh = source_->pixelHeight / source_->scale;
    const float u0 = region_.x / sw, v0 = region_.y / sh;
    const float u1 = region_.right() / sw, v1 = region_.bottom() / sh;
    if (!rotated_) {
        uvs_[0] = {u0, v0};
        uvs_[1] = {u1, v0};
        uvs_[2] = {u0, v1};
        uvs_[3] = {u1, v1};
        return;
    }
    // Stored turned 90 degrees clockwise: the drawn top-left lies at the stored top-right.
    uvs_[0] = {u1, v0};
    uvs_[1] = {u1, v1};
    uvs_[2] = {u0, v0};
    uvs_[3] = {u0, v1};
}

}  // namespace engine

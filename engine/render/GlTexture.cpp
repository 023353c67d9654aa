/*
 * Moves RGBA pixels into GL textures, either at once through a constructor or in parts from a
 * TextureSource. The parts path runs from forSource or uploadPart to begin, which checks the
 * source and puts a texture in its gpu slot; uploadPart then sends rows, with the next level and
 * row kept in that texture between calls. When the last row is sent, a source with a file gives up
 * its CPU pixels, and begin reads them back if a new owner needs them. The owner reference ties a
 * GL name to its renderer: it decides whether a slot is stale and whether the destructor may
 * delete. Methods that upload or change parameters leave their texture bound to GL_TEXTURE_2D.
 */
#include "engine/render/GlTexture.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/assets/DecodeWorker.h"
#include "engine/platform/Log.h"
#include "engine/render/GlErrors.h"

namespace engine {
namespace {

// v & (v - 1) clears the lowest set bit, so a power of two gives 0: 64 & 63 is 0, while 96 & 95 is
// 64. The test v > 0 comes first because 0 would otherwise pass.
bool isPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

std::string describe(const TextureSource& source) {
    return "texture source " + std::to_string(source.id) + " (" +
           std::to_string(source.pixelWidth) + "x" + std::to_string(source.pixelHeight) + ")";
}

// The pixels a source dropped once uploaded, read from its file again (a new renderer, a
// WebGL context given back). A file that cannot be read any more leaves the source without
// pixels, which the caller reports.
void reload(const TextureSource& source) {
    // As the asset manager decodes: mip levels on the CPU only where threads make them.
    DecodedImage image =
        DecodedImage::fromFile(source.file, source.mipmaps && DecodeWorker::kThreaded);
    if (!image.pixels) {
        Log::warning("Renderer: cannot read " + describe(source) + " again: " + image.error);
        return;
    }
    Log::trace("Renderer: read " + source.file + " again for the GPU");
    source.pixels = std::make_shared<const PixelData>(std::move(*image.pixels));
    // Without CPU levels mipLevels is left as it is; begin has GL generate the smaller levels when
    // it finds none.
    if (!image.mipLevels.empty())
        source.mipLevels =
            std::make_shared<const std::vector<PixelData>>(std::move(image.mipLevels));
}

}  // namespace

GlTexture::GlTexture(const GlOwnerPtr& owner, int width, int height, const std::uint8_t* rgba,
                     bool mipmaps, const std::vector<PixelData>* levels)
    : owner_(owner), width_(width), height_(height) {
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // GLES2 treats a texture whose sides are not powers of two as incomplete under a mipmap
    // filter, and it samples as black, so such sizes fall back to plain linear filtering.
    const bool mipmapped = mipmaps && isPowerOfTwo(width) && isPowerOfTwo(height);
    if (mipmapped && levels != nullptr && !levels->empty()) {
        // Made with the decode, off this thread: GL's own generation would stall the frame.
        for (std::size_t i = 0; i < levels->size(); ++i) {
            // The list starts below the full image, hence i + 1: for 8x8 pixels, entries 0, 1 and
            // 2 are 4x4, 2x2 and 1x1 and become GL levels 1, 2 and 3. The chain has to reach 1x1
            // or the texture is incomplete.
            const PixelData& level = (*levels)[i];
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA, level.width,
                         level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.rgba.data());
        }
    } else if (mipmapped) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    // GL's default minifying filter expects mipmaps, so this must be set even for a texture that
    // has none.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GLES2 accepts no other wrap mode for sides that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    checkGlErrors("texture upload");
}

// name_ stays 0 and complete_ stays true, so uploadPart returns at once for a placeholder and
// forSource hands out 0. makeEmpty and begin also start from this blank object and fill in its
// fields.
GlTexture::GlTexture(const GlOwnerPtr& owner) : owner_(owner) {}

GlTexture::~GlTexture() {
    // Once the owner is gone the name may mean nothing, or mean another texture in a newer
    // context, so it is not deleted.
    if (name_ != 0 && !owner_.expired()) glDeleteTextures(1, &name_);
}

// Writes level 0 alone; smaller levels keep their old contents until generateMipmaps or
// updateRegion refreshes them. For a width of 256, two rows read 2048 bytes from rgba.
void GlTexture::updateRows(int firstRow, int rows, const std::uint8_t* rgba) {
    if (rows <= 0) return;
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width_, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// x, y, width and height count texels of the given level, whose storage must already exist.
void GlTexture::updateRegion(int x, int y, int width, int height, const std::uint8_t* rgba,
                             int level) {
    if (width <= 0 || height <= 0) return;
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, level, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

bool GlTexture::allocateLevels() {
    if (!isPowerOfTwo(width_) || !isPowerOfTwo(height_)) return false;
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage only: what no sheet covers is never sampled at these levels (the glyphs' room is
    // drawn at its own size), and clearing 5 MB would cost a frame on a software GL.
    for (int level = 1, w = width_ / 2, h = height_ / 2;; ++level, w /= 2, h /= 2) {
        // A side that reaches 0 by halving is held at 1 while the other goes on: 8x2 gives 4x1,
        // 2x1 and 1x1, and the loop ends there.
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, std::max(w, 1), std::max(h, 1), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        if (w <= 1 && h <= 1) break;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    checkGlErrors("texture levels");
    return true;
}

std::shared_ptr<GlTexture> GlTexture::makeEmpty(const GlOwnerPtr& owner, int width, int height,
                                                bool mipmapped) {
    auto texture = std::make_shared<GlTexture>(owner);
    texture->width_ = width;
    texture->height_ = height;
    glGenTextures(1, &texture->name_);
    glBindTexture(GL_TEXTURE_2D, texture->name_);
    // Narrowed here so that the filter and the levels agree; allocateLevels makes the same size
    // test and so cannot refuse below.
    mipmapped = mipmapped && isPowerOfTwo(width) && isPowerOfTwo(height);
    // The filter before the first level: Mesa then makes the whole chain at once, where levels
    // given after a level sampled without them have it made again and copied on first use.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (mipmapped) texture->allocateLevels();
    checkGlErrors("empty texture");
    return texture;
}

// Works from what level 0 holds at the time of the call, so later changes to level 0 need another
// call. Other sizes return with their filter unchanged.
void GlTexture::generateMipmaps() {
    if (!isPowerOfTwo(width_) || !isPowerOfTwo(height_)) return;
    glBindTexture(GL_TEXTURE_2D, name_);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

GLuint GlTexture::forSource(const TextureSource& source, const GlOwnerPtr& owner,
                            int maxTextureSize) {
    // A budget of SIZE_MAX is not used up, so this finishes whatever earlier parts left over, and
    // the slot is filled on return.
    uploadPart(source, owner, maxTextureSize, SIZE_MAX);
    return static_cast<const GlTexture*>(source.gpu.get())->name_;
}

GlTexture* GlTexture::begin(const TextureSource& source, const GlOwnerPtr& owner,
                            int maxTextureSize) {
    // Must come before the checks, or a source whose pixels were dropped after an earlier upload
    // would be reported as having none. The checks then run in order, pixels being tested for null
    // before their size is read. The length test keeps GL from reading past the buffer: 64x32
    // needs exactly 8192 bytes.
    ensurePixels(source);
    std::string problem;
    if (source.renderTarget)
        problem = "is a render target without a texture of this renderer";
    else if (!source.pixels)
        problem = "has no pixels";
    else if (source.pixelWidth <= 0 || source.pixelHeight <= 0 ||
             source.pixels->width != source.pixelWidth ||
             source.pixels->height != source.pixelHeight ||
             source.pixels->rgba.size() !=
                 static_cast<size_t>(source.pixelWidth) * source.pixelHeight * 4)
        problem = "has pixel data that does not match its size";
    else if (source.pixelWidth > maxTextureSize || source.pixelHeight > maxTextureSize)
        problem = "is larger than the GPU's limit of " + std::to_string(maxTextureSize);
    if (!problem.empty()) {
        Log::warning("Renderer: cannot upload " + describe(source) + ": it " + problem +
                     "; drawing nothing for it");
        // A texture of name 0 marks the failure, so it is reported once, not every frame.
        source.gpu = std::make_shared<GlTexture>(owner);
        return static_cast<GlTexture*>(source.gpu.get());
    }
    const bool mipmapped =
        source.mipmaps && isPowerOfTwo(source.pixelWidth) && isPowerOfTwo(source.pixelHeight);
    const std::vector<PixelData>* levels =
        mipmapped && source.mipLevels && !source.mipLevels->empty() ? source.mipLevels.get()
                                                                    : nullptr;
    // The name and its parameters now; each level's storage when its upload starts.
    auto texture = std::make_shared<GlTexture>(owner);
    texture->width_ = source.pixelWidth;
    texture->height_ = source.pixelHeight;
    glGenTextures(1, &texture->name_);
    glBindTexture(GL_TEXTURE_2D, texture->name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A new object counts as complete, so the upload has to be opened explicitly.
    texture->complete_ = false;
    // Counts the levels after level 0. With none, a mipmapped source has its smaller levels
    // generated by GL at the end of the upload.
    texture->cpuLevels_ = levels != nullptr ? static_cast<int>(levels->size()) : 0;
    texture->generateMipmaps_ = mipmapped && levels == nullptr;
    // Replaces a stale texture from another owner, if there was one.
    source.gpu = std::move(texture);
    return static_cast<GlTexture*>(source.gpu.get());
}

bool GlTexture::uploadPart(const TextureSource& source, const GlOwnerPtr& owner, int maxTextureSize,
                           std::size_t maxBytes) {
    auto* texture = static_cast<GlTexture*>(source.gpu.get());
    // Only our renderers fill the slot; one from an earlier renderer is stale.
    if (texture == nullptr || !texture->belongsTo(owner))
        texture = begin(source, owner, maxTextureSize);
    // Also stops placeholders here, before the loop reads pixels they may not have.
    if (texture->complete_) return true;
    glBindTexture(GL_TEXTURE_2D, texture->name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    while (!texture->complete_) {
        // Read from the source on each call, so its pixels and levels must stay in place until the
        // last part is sent.
        const PixelData& level =
            texture->level_ == 0
                ? *source.pixels
                : (*source.mipLevels)[static_cast<std::size_t>(texture->level_ - 1)];
        const std::size_t rowBytes = static_cast<std::size_t>(level.width) * 4;
        // At 1024 pixels wide a row is 4096 bytes: a budget of 10000 sends 2 rows, and one of 1000
        // still sends 1, so each call makes progress. The cap at INT_MAX keeps a huge budget from
        // overflowing the cast.
        const int rows = std::clamp(static_cast<int>(std::min<std::size_t>(
                                        maxBytes / rowBytes, static_cast<std::size_t>(INT_MAX))),
                                    1, level.height - texture->row_);
        if (texture->row_ == 0 && rows == level.height) {
            // A whole level in one go: no empty storage made (and cleared) first.
            glTexImage2D(GL_TEXTURE_2D, texture->level_, GL_RGBA, level.width, level.height, 0,
                         GL_RGBA, GL_UNSIGNED_BYTE, level.rgba.data());
        } else {
            // Storage is made with the first rows only; making it again would throw away the rows
            // already sent.
            if (texture->row_ == 0)
                glTexImage2D(GL_TEXTURE_2D, texture->level_, GL_RGBA, level.width, level.height, 0,
                             GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexSubImage2D(GL_TEXTURE_2D, texture->level_, 0, texture->row_, level.width, rows,
                            GL_RGBA, GL_UNSIGNED_BYTE,
                            &level.rgba[static_cast<std::size_t>(texture->row_) * rowBytes]);
        }
        texture->row_ += rows;
        if (texture->row_ == level.height) {
            texture->row_ = 0;
            // With 3 CPU levels the upload completes when level_ becomes 4; with none, when it
            // becomes 1.
            if (++texture->level_ > texture->cpuLevels_) texture->complete_ = true;
        }
        const std::size_t sent = rowBytes * static_cast<std::size_t>(rows);
        // The one-row minimum can send more than the budget, and leaving here keeps the unsigned
        // subtraction from wrapping. What remains goes to the next level: of 300000 bytes, a
        // 256x256 level takes 262144 and leaves 37856, enough for 73 rows of the 128-pixel level.
        if (sent >= maxBytes) break;
        maxBytes -= sent;
    }
    if (!texture->complete_) return false;
    // Needs the whole of level 0, so it waits for the last row and falls entirely in the call that
    // finishes the upload.
    if (texture->generateMipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
    checkGlErrors("texture upload");
    // GL has copied the data by the time the upload calls return, so the CPU side can go.
    dropPixels(source);
    return true;
}

bool GlTexture::ensurePixels(const TextureSource& source) {
    // A failed read leaves pixels null, which the return value reports.
    if (!source.pixels && !source.file.empty()) reload(source);
    return source.pixels != nullptr;
}

void GlTexture::dropPixels(const TextureSource& source) {
    // Without a file the CPU copy could not be read back for a new renderer, so it is kept.
    if (source.file.empty()) return;
    // On the GPU now; the file gives the pixels back if they are ever needed again.
    source.pixels.reset();
    source.mipLevels.reset();
}

}  // namespace engine

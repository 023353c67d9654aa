#include "engine/render/GlTexture.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/render/GlErrors.h"

namespace engine {
namespace {

bool isPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

std::string describe(const TextureSource& source) {
    return "texture source " + std::to_string(source.id) + " (" +
           std::to_string(source.pixelWidth) + "x" + std::to_string(source.pixelHeight) + ")";
}

}  // namespace

GlTexture::GlTexture(const GlOwnerPtr& owner, int width, int height, const std::uint8_t* rgba,
                     bool mipmaps)
    : owner_(owner), width_(width), height_(height) {
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const bool mipmapped = mipmaps && isPowerOfTwo(width) && isPowerOfTwo(height);
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    checkGlErrors("texture upload");
}

GlTexture::GlTexture(const GlOwnerPtr& owner) : owner_(owner) {}

GlTexture::~GlTexture() {
    if (name_ != 0 && !owner_.expired()) glDeleteTextures(1, &name_);
}

void GlTexture::updateRows(int firstRow, int rows, const std::uint8_t* rgba) {
    if (rows <= 0) return;
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width_, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlTexture::updateRegion(int x, int y, int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0) return;
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlTexture::generateMipmaps() {
    if (!isPowerOfTwo(width_) || !isPowerOfTwo(height_)) return;
    glBindTexture(GL_TEXTURE_2D, name_);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

GLuint GlTexture::forSource(const TextureSource& source, const GlOwnerPtr& owner,
                            int maxTextureSize) {
    if (source.gpu) {
        const auto* existing = static_cast<const GlTexture*>(source.gpu.get());
        // Only our renderers fill the slot; one from an earlier renderer is stale.
        if (existing->belongsTo(owner)) return existing->name_;
    }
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
        return 0;
    }
    auto uploaded = std::make_shared<GlTexture>(owner, source.pixelWidth, source.pixelHeight,
                                                source.pixels->rgba.data(), source.mipmaps);
    const GLuint name = uploaded->name_;
    source.gpu = std::move(uploaded);
    return name;
}

}  // namespace engine

/*
 * Pairs a texture source with a framebuffer so that display objects can be drawn into it and the
 * result shown as a texture. Drawing goes through begin() and end(), which redirect the renderer
 * to this framebuffer and back. The public drawing methods check isDrawable() first, so renderer_
 * is not touched when it is null or its owner has expired.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/GlErrors.h"
#include "engine/render/GlTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderTexture::RenderTexture(Renderer* renderer, float width, float height, float scale)
    : renderer_(renderer != nullptr && renderer->isReady() ? renderer : nullptr),
      width_(std::max(width, 0.0f)),
      height_(std::max(height, 0.0f)),
      scale_(scale > 0 ? scale : 1) {
    source_ = std::make_shared<TextureSource>();
    // Rounds up so that a fraction of a pixel is not cut off, and keeps at least one pixel: 10.25
    // units at scale 1.5 are 15.375, so 16 pixels.
    source_->pixelWidth = std::max(1, static_cast<int>(std::ceil(width_ * scale_)));
    source_->pixelHeight = std::max(1, static_cast<int>(std::ceil(height_ * scale_)));
    source_->scale = scale_;
    source_->renderTarget = true;
    source_->id = TextureSource::nextId();
    texture_ = Texture::fromSource(source_);
    if (renderer_ == nullptr) return;

    auto gpu = std::make_shared<GlTexture>(renderer_->owner(), source_->pixelWidth,
                                           source_->pixelHeight, nullptr, false);
    owner_ = renderer_->owner();
    glGenFramebuffers(1, &framebuffer_);
    // Remembers the current target so that making a render texture in the middle of other drawing
    // does not redirect it.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu->name(), 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    checkGlErrors("render texture set-up");
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::error("RenderTexture: framebuffer of " + std::to_string(source_->pixelWidth) + "x" +
                   std::to_string(source_->pixelHeight) + " px is incomplete (status " +
                   std::to_string(status) + "); it stays empty");
        // With framebuffer_ back at 0, isDrawable() stays false. The gpu slot is not filled
        // either, so the local GlTexture deletes its texture on return.
        glDeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
        return;
    }
    source_->gpu = std::move(gpu);
    clear();  // new texture memory holds anything
}

RenderTexture::~RenderTexture() {
    if (framebuffer_ != 0 && !owner_.expired()) glDeleteFramebuffers(1, &framebuffer_);
}

void RenderTexture::begin() {
    // Only the outermost begin() switches the target. A draw() inside drawBundled() takes depth_
    // from 1 to 2 and back, leaving the target, and so the batch, undisturbed.
    if (depth_++ == 0) renderer_->pushTarget(framebuffer_, pixelWidth(), pixelHeight());
}

void RenderTexture::end() {
    if (--depth_ == 0) renderer_->popTarget();
}

void RenderTexture::draw(const DisplayObject& object, std::optional<Matrix> matrix, float alpha) {
    if (!isDrawable()) return;
    // The matrix works in logical units; the added scale takes it to the texture's pixels.
    const Matrix toTexture =
        matrix.value_or(object.transformationMatrix()).then(Matrix{scale_, 0, 0, scale_, 0, 0});
    begin();
    object.render(*renderer_, toTexture, alpha, BlendMode::Normal);
    end();
}

void RenderTexture::drawBundled(const std::function<void()>& drawing) {
    if (!isDrawable()) {
        drawing();  // its draws are no-ops, but whatever else it does still happens
        return;
    }
    begin();
    drawing();
    end();
}

void RenderTexture::clear(std::uint32_t rgb, float alpha) {
    if (!isDrawable()) return;
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    begin();
    renderer_->flush();  // what is batched for this texture goes under the clear, not over it
    // The colour is premultiplied to match the texture's contents: 0xff0000 at alpha 0.5 clears to
    // (0.5, 0, 0, 0.5).
    glClearColor(((rgb >> 16) & 0xff) / 255.0f * a, ((rgb >> 8) & 0xff) / 255.0f * a,
                 (rgb & 0xff) / 255.0f * a, a);
    glClear(GL_COLOR_BUFFER_BIT);
    end();
}

}  // namespace engine

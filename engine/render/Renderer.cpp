#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/GlErrors.h"
#include "engine/render/GlTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextDrawer.h"

namespace engine {
namespace {

// The vertex buffer holds several frames: each flush writes after the last, and only a full
// buffer is orphaned (the driver then allocates a fresh one and frees the old, which costs a
// frame's drawing and more), so that happens once in a dozen frames, not every few.
constexpr int kBufferVertices = Renderer::kMaxQuads * 4 * 4;
// Batches waiting at once; more would cost more to search than the draws they save.
constexpr int kMaxBatches = 24;
// A batch longer than this is not searched quad by quad: its bounds decide.
constexpr std::size_t kSearchedQuads = 64;

constexpr GLuint kPosition = 0, kTexCoord = 1, kColor = 2;

// Four floats take 16 bytes and the packed colour 4; pointAttributesAt uses this size as its
// stride.
static_assert(sizeof(Vertex) == 20, "the vertex layout below assumes packed x, y, u, v, rgba");

// Colours arrive as 0xRRGGBBAA integers, so on a little-endian machine (every target, wasm
// included) their bytes read A, B, G, R: the shader turns them round.
constexpr const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
uniform vec4 uTransform;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition * uTransform.xy + uTransform.zw, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor.wzyx;
}
)";

// Texel and vertex colour are both premultiplied, so their product is too, which is what the
// GL_ONE source factor in flush expects.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vTexCoord) * vColor;
}
)";

// Auto is mapped before the batch comparison in addQuad, so Auto and Normal quads can share one
// draw.
BlendMode resolved(BlendMode mode) {
    return mode == BlendMode::Auto ? BlendMode::Normal : mode;
}

}  // namespace

Renderer::Renderer() {
    program_ = std::make_unique<ShaderProgram>(
        kVertexShader, kFragmentShader,
        std::vector<std::pair<GLuint, const char*>>{
            {kPosition, "aPosition"}, {kTexCoord, "aTexCoord"}, {kColor, "aColor"}});
    if (!program_->isValid()) {
        Log::error("Renderer: no shader program, nothing will be drawn");
        return;
    }
    uTransform_ = program_->uniform("uTransform");
    uTexture_ = program_->uniform("uTexture");
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);

    batches_.resize(kMaxBatches);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kBufferVertices * sizeof(Vertex)),
                 nullptr, GL_DYNAMIC_DRAW);

    // Corners come top-left, top-right, bottom-left, bottom-right.
    std::vector<GLushort> indices(static_cast<size_t>(kMaxQuads) * 6);
    for (int q = 0; q < kMaxQuads; ++q) {
        const auto base = static_cast<GLushort>(q * 4);
        const GLushort quad[6] = {base,
                                  static_cast<GLushort>(base + 1),
                                  static_cast<GLushort>(base + 2),
                                  static_cast<GLushort>(base + 1),
                                  static_cast<GLushort>(base + 3),
                                  static_cast<GLushort>(base + 2)};
        std::memcpy(&indices[static_cast<size_t>(q) * 6], quad, sizeof quad);
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
                 indices.data(), GL_STATIC_DRAW);

    // Solid quads sample one white texel, so they share the textured quads' shader.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    text_ = std::make_unique<TextDrawer>(*this, fonts_);
    ready_ = checkGlErrors("renderer set-up");
    if (!ready_) Log::error("Renderer: GL set-up failed, nothing will be drawn");
}

// The text drawer holds references to this renderer and to fonts_, so it goes first, while both
// are whole. Names still 0 were not created.
Renderer::~Renderer() {
    text_.reset();
    if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_ != 0) glDeleteBuffers(1, &indexBuffer_);
    if (whiteTexture_ != 0) glDeleteTextures(1, &whiteTexture_);
}

// Sets the state flush relies on but does not set itself: program, both buffers, attribute arrays
// and texture unit. It must run before applyTarget, since glUniform calls act on the program in
// use.
void Renderer::setUpPipeline() {
    glUseProgram(program_->name());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    glEnableVertexAttribArray(kColor);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(uTexture_, 0);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DITHER);
}

// GLES2 has no base vertex for indexed draws, so the attribute pointers move to the batch's byte
// offset and the indices can start at 0 each time. The pointers refer to the buffer bound to
// GL_ARRAY_BUFFER at this moment.
void Renderer::pointAttributesAt(size_t byteOffset) {
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const auto at = [&](size_t field) { return reinterpret_cast<const void*>(byteOffset + field); };
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
    // Normalised bytes arrive as 0 to 1. Colour 0xFF8000FF lies in memory as FF 00 80 FF, so
    // aColor is about (1, 0, 0.5, 1), and wzyx restores red 1, green 0.5, blue 0, alpha 1.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          at(offsetof(Vertex, color)));
}

void Renderer::beginFrame(int surfaceWidth, int surfaceHeight, std::uint32_t clearRgb) {
    drawCalls_ = 0;
    frameQuads_ = 0;
    quads_ = 0;
    openBatches_ = 0;
    known_ = {};
    savedTargets_.clear();
    if (!ready_) return;
    const bool empty = surfaceWidth <= 0 || surfaceHeight <= 0;
    if (empty && !reportedEmptySurface_) {  // once, not every frame of a minimised window
        Log::trace("Renderer: frame of surface size " + std::to_string(surfaceWidth) + "x" +
                   std::to_string(surfaceHeight) + " draws nothing");
    }
    reportedEmptySurface_ = empty;
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    target_ = Target{static_cast<GLuint>(framebuffer),
                     std::max(surfaceWidth, 0),
                     std::max(surfaceHeight, 0),
                     true,
                     {}};
    inFrame_ = true;
    setUpPipeline();
    applyTarget(false);  // the framebuffer bound now is the target: binding it again costs
    glClearColor(((clearRgb >> 16) & 0xff) / 255.0f, ((clearRgb >> 8) & 0xff) / 255.0f,
                 (clearRgb & 0xff) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::drawTree(const DisplayObject& root) {
    if (!ready_) return;
    root.render(*this, root.transformationMatrix(), 1.0f, BlendMode::Normal);
}

// The flush has to come before the counters are copied, as it adds the last batch to them.
void Renderer::endFrame() {
    if (ready_) {
        flush();
        checkGlErrors("frame");
        text_->endFrame();
    }
    inFrame_ = false;
    lastDrawCalls_ = drawCalls_;
    lastQuads_ = frameQuads_;
}

GLuint Renderer::textureNameOf(const Texture& texture) {
    const TextureSource* source = texture.source().get();
    if (source == nullptr) return 0;
    for (const KnownTexture& known : known_) {
        if (known.gpu != nullptr && known.gpu == source->gpu.get() && known.sourceId == source->id)
            return known.name;
    }
    const GLuint name = gpuTextureOf(*source);
    known_[nextKnown_] = {source->id, source->gpu.get(), name};
    nextKnown_ = (nextKnown_ + 1) % known_.size();
    return name;
}

void Renderer::drawQuad(const Vertex (&corners)[4], const Texture* texture, BlendMode mode) {
    if (!ready_) return;
    GLuint name = whiteTexture_;
    if (texture != nullptr) {
        name = textureNameOf(*texture);
        // Name 0 must stop here, because addQuad takes 0 to mean a solid colour and would draw a
        // plain quad in place of the missing texture.
        if (name == 0) return;
    }
    addQuad(corners, name, mode);
}

bool Renderer::meets(const Batch& batch, const Box& box) {
    if (!batch.bounds.overlaps(box)) return false;
    if (batch.boxes.size() > kSearchedQuads) return true;
    for (const Box& b : batch.boxes)
        if (b.overlaps(box)) return true;
    return false;
}

void Renderer::addQuad(const Vertex (&corners)[4], GLuint texture, BlendMode mode) {
    addQuads(corners, 1, texture, mode);
}

void Renderer::drawQuads(const Vertex* corners, int quads, const Texture* texture, BlendMode mode) {
    if (!ready_) return;
    GLuint name = whiteTexture_;
    if (texture != nullptr) {
        name = textureNameOf(*texture);
        if (name == 0) return;
    }
    addQuads(corners, quads, name, mode);
}

Renderer::Box Renderer::boxOf(const Vertex* corners, int vertexCount) {
    // Four corners at a time, each with its own extremes, so the comparisons do not wait on
    // one another.
    Box b[4];
    for (int k = 0; k < 4; ++k) b[k] = {corners[k].x, corners[k].y, corners[k].x, corners[k].y};
    for (int i = 4; i < vertexCount; i += 4) {
        for (int k = 0; k < 4; ++k) {
            const Vertex& v = corners[i + k];
            b[k].left = std::min(b[k].left, v.x);
            b[k].right = std::max(b[k].right, v.x);
            b[k].top = std::min(b[k].top, v.y);
            b[k].bottom = std::max(b[k].bottom, v.y);
        }
    }
    return {std::min(std::min(b[0].left, b[1].left), std::min(b[2].left, b[3].left)),
            std::min(std::min(b[0].top, b[1].top), std::min(b[2].top, b[3].top)),
            std::max(std::max(b[0].right, b[1].right), std::max(b[2].right, b[3].right)),
            std::max(std::max(b[0].bottom, b[1].bottom), std::max(b[2].bottom, b[3].bottom))};
}

void Renderer::addQuads(const Vertex* corners, int quads, GLuint texture, BlendMode mode) {
    if (quads <= 0) return;
    if (quads > kMaxQuads) {  // more than one buffer holds: in parts
        addQuads(corners, kMaxQuads, texture, mode);
        addQuads(corners + static_cast<size_t>(kMaxQuads) * 4, quads - kMaxQuads, texture, mode);
        return;
    }
    // The run's box: a run joins a batch as one, so it is checked as one.
    Vertex* to = placeQuads(quads, texture, mode, boxOf(corners, quads * 4));
    if (to != nullptr) std::memcpy(to, corners, static_cast<size_t>(quads) * 4 * sizeof(Vertex));
}

Vertex* Renderer::placeQuads(int quads, GLuint texture, BlendMode mode, const Box& box) {
    if (quads <= 0 || quads > kMaxQuads) return nullptr;
    if (!target_.clips.empty() &&
        (target_.clips.back().width <= 0 || target_.clips.back().height <= 0))
        return nullptr;  // clipped away entirely
    if (texture == 0) texture = whiteTexture_;
    mode = resolved(mode);
    if (quads_ + quads > kMaxQuads) flush();
    // From the newest batch back: the first of this state takes the run, unless a batch
    // after it holds a quad that the run would have to lie on.
    Batch* target = nullptr;
    for (int i = openBatches_ - 1; i >= 0; --i) {
        Batch& batch = batches_[static_cast<size_t>(i)];
        if (batch.texture == texture && batch.mode == mode) {
            target = &batch;
            break;
        }
        if (meets(batch, box)) break;
    }
    if (target == nullptr) {
        if (openBatches_ == kMaxBatches) flush();
        target = &batches_[static_cast<size_t>(openBatches_++)];
        target->texture = texture;
        target->mode = mode;
        target->bounds = box;
        target->quads = 0;
        target->boxes.clear();
    } else {
        Box& b = target->bounds;
        b.left = std::min(b.left, box.left);
        b.top = std::min(b.top, box.top);
        b.right = std::max(b.right, box.right);
        b.bottom = std::max(b.bottom, box.bottom);
    }
    // The batch's storage only grows, so a steady frame writes and never allocates.
    const size_t used = static_cast<size_t>(target->quads) * 4;
    const auto vertexCount = static_cast<size_t>(quads) * 4;
    if (used + vertexCount > target->vertices.size())
        target->vertices.resize(std::max(used + vertexCount, target->vertices.size() * 2));
    // Past kSearchedQuads the bounds alone decide, so the boxes stop there.
    if (target->boxes.size() <= kSearchedQuads) target->boxes.push_back(box);
    target->quads += quads;
    quads_ += quads;
    return &target->vertices[used];
}

void Renderer::flush() {
    if (quads_ == 0) {
        openBatches_ = 0;
        return;
    }
    if (pagesDirty_) generateDirtyMipmaps();
    // Each upload goes after the last one in the buffer, so the driver never has to wait for a
    // draw still reading the part being written; a full buffer is orphaned and begun again.
    // Every batch goes after the one before it, straight from its own storage.
    const int vertexCount = quads_ * 4;
    if (bufferUsed_ + vertexCount > kBufferVertices) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kBufferVertices * sizeof(Vertex)),
                     nullptr, GL_DYNAMIC_DRAW);
        bufferUsed_ = 0;
    }
    const auto offset = static_cast<size_t>(bufferUsed_) * sizeof(Vertex);
    size_t written = 0;
    for (int i = 0; i < openBatches_; ++i) {
        const Batch& batch = batches_[static_cast<size_t>(i)];
        const size_t bytes = static_cast<size_t>(batch.quads) * 4 * sizeof(Vertex);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset + written),
                        static_cast<GLsizeiptr>(bytes), batch.vertices.data());
        written += bytes;
    }
    pointAttributesAt(offset);
    int firstQuad = 0;
    for (int i = 0; i < openBatches_; ++i) {
        const Batch& batch = batches_[static_cast<size_t>(i)];
        const int quads = batch.quads;
        // Bound at every batch, not cached across flushes: uploads, the glyph atlas and
        // render targets bind textures between two flushes.
        if (i == 0 || batch.texture != batches_[static_cast<size_t>(i) - 1].texture)
            glBindTexture(GL_TEXTURE_2D, batch.texture);
        if (i == 0 || batch.mode != batches_[static_cast<size_t>(i) - 1].mode) {
            if (batch.mode == BlendMode::Erase)
                glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
            else
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        glDrawElements(
            GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT,
            reinterpret_cast<const void*>(static_cast<size_t>(firstQuad) * 6 * sizeof(GLushort)));
        if (tap_ != nullptr) tap_->batch(batch.texture, batch.mode, batch.vertices.data(), quads);
        firstQuad += quads;
        ++drawCalls_;
    }
    bufferUsed_ += vertexCount;
    frameQuads_ += quads_;
    quads_ = 0;
    openBatches_ = 0;
}

void Renderer::pushClip(const Rectangle& stageRect) {
    if (!ready_) return;
    // Edges are rounded, not sizes, so two rectangles that share an edge still meet after
    // rounding. A clip that misses the outer box gets width or height 0, never a negative size.
    const int left = static_cast<int>(std::lround(stageRect.left()));
    const int top = static_cast<int>(std::lround(stageRect.top()));
    const int right = static_cast<int>(std::lround(stageRect.right()));
    const int bottom = static_cast<int>(std::lround(stageRect.bottom()));
    ClipBox outer{0, 0, target_.width, target_.height};
    if (!target_.clips.empty()) outer = target_.clips.back();
    const int l = std::max(left, outer.x), t = std::max(top, outer.y);
    const int r = std::min(right, outer.x + outer.width);
    const int b = std::min(bottom, outer.y + outer.height);
    const ClipBox box{l, t, std::max(r - l, 0), std::max(b - t, 0)};
    // An equal box leaves the scissor as it was, so the batch can go on. The box is pushed all the
    // same, to keep pushes and pops paired.
    if (target_.clips.empty() || !(box == target_.clips.back())) flush();
    target_.clips.push_back(box);
    applyClip();
}

void Renderer::popClip() {
    if (!ready_) return;
    if (target_.clips.empty()) {
        ENGINE_MISUSE("Renderer: popClip without a pushClip, ignored");
        return;
    }
    const ClipBox popped = target_.clips.back();
    const size_t n = target_.clips.size();
    // Popping the last clip turns the scissor off, which always needs a flush; otherwise only a
    // differing outer box does.
    if (n == 1 || !(target_.clips[n - 2] == popped)) flush();
    target_.clips.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    if (target_.clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const ClipBox& box = target_.clips.back();
    glEnable(GL_SCISSOR_TEST);
    // glScissor counts rows from the bottom. On a 600 pixel high window a box at y 10 with height
    // 100 starts at 600 - 110 = 490.
    const int y = target_.flipY ? target_.height - (box.y + box.height) : box.y;
    glScissor(box.x, y, box.width, box.height);
}

void Renderer::applyTarget(bool bind) {
    if (bind) glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
    glViewport(0, 0, target_.width, target_.height);
    const float w = target_.width > 0 ? static_cast<float>(target_.width) : 1.0f;
    const float h = target_.height > 0 ? static_cast<float>(target_.height) : 1.0f;
    // Stage pixels, (0, 0) top-left, to clip space.
    if (target_.flipY)
        glUniform4f(uTransform_, 2.0f / w, -2.0f / h, -1.0f, 1.0f);
    else
        glUniform4f(uTransform_, 2.0f / w, 2.0f / h, -1.0f, -1.0f);
    applyClip();
}

// Pending quads belong to the old target, hence the flush before anything is rebound. The old
// target is saved with its clips, and nested pushes stack up.
void Renderer::pushTarget(GLuint framebuffer, int width, int height) {
    if (!ready_) return;
    flush();
    if (!inFrame_ && savedTargets_.empty()) {
        // Outside a frame: what to give back is whatever is bound now.
        GLint bound = 0, viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        glGetIntegerv(GL_VIEWPORT, viewport);
        target_ = Target{static_cast<GLuint>(bound), viewport[2], viewport[3], true, {}};
    }
    savedTargets_.push_back(std::move(target_));
    target_ = Target{framebuffer, width, height, false, {}};
    setUpPipeline();
    applyTarget();
}

void Renderer::popTarget() {
    if (!ready_) return;
    if (savedTargets_.empty()) {
        ENGINE_MISUSE("Renderer: popTarget without a pushTarget, ignored");
        return;
    }
    // Drawn while the inner framebuffer is still bound, before the saved target and its clips
    // return.
    flush();
    target_ = std::move(savedTargets_.back());
    savedTargets_.pop_back();
    applyTarget();
}

int Renderer::textLayoutsBuilt() const {
    return text_ ? text_->layoutsBuilt() : 0;
}

void Renderer::drawText(const TextField& field, const Matrix& toStage, float alpha,
                        BlendMode mode) {
    if (!ready_) return;
    text_->draw(field, toStage, alpha, mode);
}

}  // namespace engine

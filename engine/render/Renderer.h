#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/PageList.h"
#include "engine/assets/Texture.h"
#include "engine/assets/UploadQueue.h"
#include "engine/display/Painter.h"
#include "engine/render/GlOwner.h"
#include "engine/text/FontRegistry.h"

namespace engine {

class TextDrawer;
class GlTexture;
class ShaderProgram;

// Sees every batch as it goes to the GPU, in drawing order (a benchmark builds its floor from
// what a frame drew).
class BatchTap {
  public:
    virtual ~BatchTap() = default;
    virtual void batch(GLuint texture, BlendMode mode, const Vertex* vertices, int quads) = 0;
};

// The GLES2 (WebGL 1) batching renderer of the display tree. Quads collect in one dynamic
// vertex buffer and go to the GPU in one draw per run of equal state: a change of texture,
// blend mode, clip rectangle or render target, or a full buffer, flushes. Colours and
// textures are premultiplied. Needs a current GL context for its whole life.
class Renderer : public Painter {
  public:
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the shaders could not be built (logged): then nothing is drawn.
    bool isReady() const { return ready_; }

    // Draws into the framebuffer bound now (the window, or an off-screen context's).
    void beginFrame(int surfaceWidth, int surfaceHeight, std::uint32_t clearRgb);
    void drawTree(const DisplayObject& root);
    void endFrame();

    // Counts of the last frame from beginFrame to endFrame, render textures included.
    int drawCalls() const { return lastDrawCalls_; }
    int quadCount() const { return lastQuads_; }
    int vertexCount() const { return lastQuads_ * 4; }

    // Uploads queued textures, oldest first, in parts (rows of a texture and its levels, or a
    // page's storage) until budgetMs have passed in this call (at least one part), so a texture
    // loaded ahead reaches the GPU before a frame draws it. A texture leaves the queue once it
    // is wholly there. Called before a frame (RendererUploads.cpp).
    void uploadQueued(UploadQueue& queue, double budgetMs,
                      std::size_t partBytes = kUploadPartBytes);
    // A part small enough that a frame can stop close to its budget (well under a millisecond
    // of llvmpipe's upload into storage it has made).
    static constexpr std::size_t kUploadPartBytes = 512 * 1024;

    // Draws a throwaway frame with every blending, sampling and clipping the game uses, so a
    // driver that builds its pipelines on first use has them before the first real frame
    // (RendererPrepare.cpp). The next frame clears it.
    void prepare(int surfaceWidth, int surfaceHeight);
    // Makes the storage of pages ahead, with their smaller levels when mipmapped (as the
    // sheets going there are): one driver call each, longer than a frame on a software GL, so
    // a shell has it done before the first frame, beside prepare. A page over the GPU's limit
    // is left out (its sheets are drawn on their own), one already made is kept; a page no
    // sheet goes to costs only its memory (RendererPages.cpp).
    void reservePages(const std::vector<PageSpec>& pages, bool mipmapped);

    // Text layouts made since construction; a static text is laid out once, not per frame.
    int textLayoutsBuilt() const;

    FontRegistry& fonts() { return fonts_; }
    const FontRegistry& fonts() const { return fonts_; }

    // Painter
    void drawQuad(const Vertex (&corners)[4], const Texture* texture, BlendMode mode) override;
    void drawQuads(const Vertex* corners, int quads, const Texture* texture,
                   BlendMode mode) override;
    void pushClip(const Rectangle& stageRect) override;
    void popClip() override;
    void drawText(const TextField& field, const Matrix& toStage, float alpha,
                  BlendMode mode) override;

    // Lower level, for render textures and text.
    // Adds a quad with a GL texture (0: solid colour) to the batch.
    void addQuad(const Vertex (&corners)[4], GLuint texture, BlendMode mode);
    // A run of quads of one texture (4 corners each), taken into one batch together.
    void addQuads(const Vertex* corners, int quads, GLuint texture, BlendMode mode);
    // A box in stage pixels around some quads' corners.
    struct Box {
        float left, top, right, bottom;
        bool overlaps(const Box& o) const {
            return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
        }
    };
    static Box boxOf(const Vertex* corners, int vertexCount);
    // Room in the batch for a run of quads of one texture whose corners all lie in `box`,
    // for the caller to write at once, before anything else is drawn: addQuads without its
    // copy. At most kMaxQuads; none when nothing is to be drawn (clipped away).
    Vertex* placeQuads(int quads, GLuint texture, BlendMode mode, const Box& box);
    // Quads of one flush: 16-bit indices reach 65536 vertices, these stay well inside and cover
    // a busy frame.
    static constexpr int kMaxQuads = 4096;
    void flush();
    // Draws into a framebuffer of a size (top row at texture row 0) until popTarget, with no
    // clip; the batch, target, viewport and clips of before come back with popTarget.
    void pushTarget(GLuint framebuffer, int width, int height);
    void popTarget();
    const GlOwnerPtr& owner() const { return owner_; }
    // A page's smaller levels are stale (glyphs were baked into it): made again before the next
    // draw.
    void pageChanged(const std::string& page);
    // Pages made so far (tests).
    std::size_t numPages() const { return pages_.size(); }
    // A page made so far: its size and whether it has storage for smaller levels (tests).
    struct PageState {
        int size = 0;
        bool levels = false;
    };
    std::optional<PageState> pageState(const std::string& name) const;
    // Textures a frame found not (or not wholly) on the GPU when it drew them, and uploaded
    // then, since construction: none while loading puts every texture there ahead.
    int uploadsWhenDrawn() const { return uploadsWhenDrawn_; }
    // None: no tap (the default).
    void setBatchTap(BatchTap* tap) { tap_ = tap; }

  private:
    struct ClipBox {
        int x = 0, y = 0, width = 0, height = 0;  // target pixels, y down
        bool operator==(const ClipBox&) const = default;
    };
    struct Target {
        GLuint framebuffer = 0;
        int width = 0, height = 0;
        bool flipY = true;  // the window shows row 0 at the bottom; textures keep it on top
        std::vector<ClipBox> clips;
    };

    void applyTarget(bool bind = true);
    void applyClip();
    void setUpPipeline();
    void pointAttributesAt(size_t byteOffset);
    GLuint textureNameOf(const Texture& texture);
    // The GL texture a source is drawn from, uploaded whole now if it is not yet (counted in
    // uploadsWhenDrawn); 0 when it cannot be uploaded (RendererPages.cpp).
    GLuint gpuTextureOf(const TextureSource& source);
    // Puts about maxBytes more of a placed sheet into its page (rows of its first level, then of
    // its smaller levels); making the page's storage is a part of its own. True once the whole
    // sheet is there (or, when the page cannot be made, once it is on the GPU on its own).
    bool uploadIntoPage(const TextureSource& source, std::size_t maxBytes);
    // Whether the next part of a placed sheet is making its page's storage.
    bool needsNewPage(const TextureSource& source) const;
    // Whether a placed sheet is wholly in its page of this renderer.
    bool inPage(const TextureSource& source) const;
    void generateDirtyMipmaps();

    GlOwnerPtr owner_ = std::make_shared<const GlOwner>();
    std::unique_ptr<ShaderProgram> program_;
    GLint uTransform_ = -1;
    GLint uTexture_ = -1;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint whiteTexture_ = 0;
    GLint maxTextureSize_ = 2048;
    bool ready_ = false;
    bool inFrame_ = false;
    bool reportedEmptySurface_ = false;

    // Quads wait in batches until a flush: a quad joins the newest batch of its texture and
    // blend mode unless it overlaps a quad of a batch drawn after that one, so what lies on
    // top stays on top with fewer draws. A flush sends every batch in one upload.
    struct Batch {
        GLuint texture = 0;
        BlendMode mode = BlendMode::Normal;
        Box bounds{};
        int quads = 0;
        std::vector<Vertex> vertices;  // the first quads * 4 in use; only grows
        std::vector<Box> boxes;        // one per run of quads, up to the searched number
    };
    // Whether a quad's box meets a quad of the batch; a long batch is taken as met.
    static bool meets(const Batch& batch, const Box& box);

    std::vector<Batch> batches_;  // the first openBatches_ are in use
    int openBatches_ = 0;
    int quads_ = 0;       // quads waiting in the open batches
    int bufferUsed_ = 0;  // vertices written to the GL buffer since it was last orphaned

    // GPU pages by name: sheets placed together at build time, drawn as one texture.
    struct Page {
        std::shared_ptr<GlTexture> texture;
        bool mipmaps = false;
        bool mipmapsDirty = false;
        // Every sheet so far came with its smaller levels made on the CPU, put into the
        // page's levels: no GPU generation (a long stall on a software GL) is needed.
        bool cpuLevels = true;
        bool levelsAllocated = false;
        // Made ahead and no sheet in it yet: the first one takes it if it wants the same levels.
        bool reserved = false;

        // An empty page of size x size, with room for its smaller levels when mipmapped.
        static Page made(const GlOwnerPtr& owner, int size, bool mipmapped);
    };
    // Whether a placed sheet can go into the page as it is, rather than one made for it.
    static bool takes(const Page& page, const TextureSource& source);
    // A sheet on its way into a page in parts: the page and the level and row next.
    struct SheetProgress {
        const GlTexture* page = nullptr;
        int level = 0, row = 0;
    };
    // The sheet is wholly in its page, its smaller levels with it when cpuLevels: what the page
    // samples from now, and its pixels dropped.
    void sheetInPage(Page& page, const TextureSource& source, bool cpuLevels);
    std::map<std::string, Page> pages_;
    std::map<std::uint64_t, SheetProgress> sheetsInProgress_;  // by source id
    bool pagesDirty_ = false;
    int uploadsWhenDrawn_ = 0;

    // The textures looked up last, so a frame going back and forth between a few sources (the
    // figures' page, the interface's, the glyphs) skips the lookups; forgotten each frame.
    struct KnownTexture {
        std::uint64_t sourceId = 0;
        const GpuTexture* gpu = nullptr;
        GLuint name = 0;
    };
    std::array<KnownTexture, 8> known_{};
    std::size_t nextKnown_ = 0;

    Target target_;
    std::vector<Target> savedTargets_;

    int drawCalls_ = 0, frameQuads_ = 0;
    int lastDrawCalls_ = 0, lastQuads_ = 0;

    FontRegistry fonts_;
    std::unique_ptr<TextDrawer> text_;
    BatchTap* tap_ = nullptr;
};

}  // namespace engine

// A busy frame (200 atlas images, 10 text fields, 130 small rotating, fading sprites) drawn off
// screen by our renderer, against the same number of quads drawn by the shortest hand-written
// GLES2 loop there is: one buffer, one texture, one draw. The ratio of their CPU times per frame
// is what the renderer and the display tree cost on top of GL itself.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"

namespace {

using namespace engine;

constexpr int kWidth = 640, kHeight = 960;
constexpr int kImages = 200, kTextFields = 10, kSprites = 130;
constexpr int kAtlasSize = 512, kCell = 64;

// CPU time of the calling thread, not wall time: time spent blocked, and work that a GL driver
// does on threads of its own, is not counted.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Every pixel is opaque, so straight and premultiplied colour are the same here and both loops can
// blend the atlas alike.
TexturePtr makeAtlas() {
    PixelData pixels;
    pixels.width = pixels.height = kAtlasSize;
    pixels.rgba.resize(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4);
    for (int y = 0; y < kAtlasSize; ++y) {
        for (int x = 0; x < kAtlasSize; ++x) {
            std::uint8_t* p = &pixels.rgba[(static_cast<size_t>(y) * kAtlasSize + x) * 4];
            // Cells are numbered row by row, 512 / 64 = 8 to a row: pixel (130, 70) lies in column
            // 2 of row 1, cell 10.
            const int cell = (y / kCell) * (kAtlasSize / kCell) + x / kCell;
            const bool edge = x % kCell < 4 || y % kCell < 4;
            // The casts wrap modulo 256 to give the cells varied colours: cell 10 has red 370 -
            // 256 = 114, and in cell 20 blue is 255 - 260 = -5, stored as 251.
            p[0] = static_cast<std::uint8_t>(cell * 37);
            p[1] = static_cast<std::uint8_t>(edge ? 255 : cell * 91);
            p[2] = static_cast<std::uint8_t>(255 - cell * 13);
            p[3] = 255;
        }
    }
    return Texture::fromPixels(std::move(pixels), 1, true);
}

// The index wraps after the 64 cells of the atlas: i = 75 becomes 11, column 3 of row 1, so the
// region starts at (192, 64). A size below 64 takes the top left corner of the cell.
Rectangle cellRegion(int i, float size) {
    const int perRow = kAtlasSize / kCell;
    return {static_cast<float>((i % (perRow * perRow)) % perRow * kCell),
            static_cast<float>((i % (perRow * perRow)) / perRow * kCell), size, size};
}

// The animation both loops draw: where sprite i is, and how turned and faded, in frame f.
struct SpriteState {
    float x, y, rotation, alpha;
};
// A pure function of sprite and frame, so both loops get the same pose without sharing state. The
// remainders keep x in 40 to 599 and y in 60 to 899; sprite 11 sits at 40 + 583 % 560 = 63. The
// rotation is in radians and alpha swings between 0 and 1.
SpriteState spriteState(int i, int frame) {
    return {40.0f + (i * 53) % 560, 60.0f + (i * 97) % 840, frame * 0.05f + i,
            0.5f + 0.5f * std::sin(frame * 0.1f + i)};
}

struct Scene {
    // Images, then text, then sprites are added to the root, and the hand-written loop fills its
    // buffer in the same order. Only the sprites are also kept in a list, since nothing else
    // moves.
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::vector<ImagePtr> sprites;
    TexturePtr atlas = makeAtlas();

    Scene() {
        for (int i = 0; i < kImages; ++i) {
            auto image = std::make_shared<Image>(Texture::fromRegion(atlas, cellRegion(i, 64)));
            image->setPosition(static_cast<float>((i * 67) % 600),
                               static_cast<float>((i * 29) % 920));
            // 64 * 0.75 = 48, the side of the image quads in HandWrittenLoop::drawFrame; the
            // position formulas are repeated there too, so change both together.
            image->setScale(0.75f);
            root->addChild(image);
        }
        for (int i = 0; i < kTextFields; ++i) {
            // The font names must match those that the Bench constructor registers.
            auto field = std::make_shared<TextField>(
                300, 50, "Score " + std::to_string(1000 + i * 37),
                i % 2 ? "BorisBlackBloxx" : "Verdana Bold", i % 2 ? 36.0f : 28.0f, 0xffffff);
            field->setPosition(i % 2 ? 320.0f : 20.0f, 40.0f + i * 90);
            root->addChild(field);
        }
        for (int i = 0; i < kSprites; ++i) {
            auto sprite = std::make_shared<Image>(Texture::fromRegion(atlas, cellRegion(i, 16)));
            // Half of the 16-unit side, so a sprite turns about its centre, like the corners at -8
            // and 8 in the hand-written loop.
            sprite->setPivotX(8);
            sprite->setPivotY(8);
            root->addChild(sprite);
            sprites.push_back(sprite);
        }
    }

    // Called from drawOurs, so the cost of setting these properties counts towards our renderer,
    // as computing the corners counts towards the hand-written loop.
    void animate(int frame) {
        for (int i = 0; i < kSprites; ++i) {
            const SpriteState s = spriteState(i, frame);
            sprites[i]->setPosition(s.x, s.y);
            sprites[i]->setRotation(s.rotation);
            sprites[i]->setAlpha(s.alpha);
        }
    }
};

// The same quads through the least code GL allows: one shader, one buffer, one draw.
class HandWrittenLoop {
  public:
    // Needs a current GL context. The shaders, the indices and the texture are set up once here,
    // leaving only vertices to be sent per frame.
    HandWrittenLoop(const Scene& scene, int glyphQuads) : glyphQuads_(glyphQuads) {
        const char* vs =
            "attribute vec2 p; attribute vec2 t; attribute vec4 c; varying vec2 vt; varying vec4 "
            "vc;"
            "uniform vec4 m; void main(){ gl_Position = vec4(p * m.xy + m.zw, 0.0, 1.0);"
            " vt = t; vc = c; }";
        const char* fs =
            "precision mediump float; uniform sampler2D s; varying vec2 vt; varying vec4 vc;"
            " void main(){ gl_FragColor = texture2D(s, vt) * vc; }";
        program_ = glCreateProgram();
        for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vs}, {GL_FRAGMENT_SHADER, fs}}) {
            const GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program_, shader);
            // An attached shader is only marked for deletion and lives until the program goes, so
            // no handles need to be kept.
            glDeleteShader(shader);
        }
        // Attribute locations take effect at the next link, so they must be bound before
        // glLinkProgram; drawFrame relies on 0, 1 and 2.
        glBindAttribLocation(program_, 0, "p");
        glBindAttribLocation(program_, 1, "t");
        glBindAttribLocation(program_, 2, "c");
        glLinkProgram(program_);
        transform_ = glGetUniformLocation(program_, "m");

        quads_ = kImages + glyphQuads_ + kSprites;
        vertices_.resize(static_cast<size_t>(quads_) * 4);
        std::vector<GLushort> indices;
        // Two triangles share the edge between corners 1 and 2; quad 1 gets indices 4, 5, 6, 5, 7,
        // 6. With 16-bit indices at most 65536 / 4 = 16384 quads can be addressed.
        for (int q = 0; q < quads_; ++q)
            for (int k : {0, 1, 2, 1, 3, 2}) indices.push_back(static_cast<GLushort>(q * 4 + k));
        glGenBuffers(1, &vbo_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // Null data only reserves the storage; drawFrame fills it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(V)),
                     nullptr, GL_DYNAMIC_DRAW);
        glGenBuffers(1, &ibo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
                     indices.data(), GL_STATIC_DRAW);

        // Takes the very pixels of the scene's atlas, which must therefore still be held in memory
        // after the renderer's first frame.
        const PixelData& pixels = *scene.atlas->source()->pixels;
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.width, pixels.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels.rgba.data());
        // The minifying filter below reads mipmaps; without them the texture would be incomplete
        // and sample as black.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }

    // The context must still exist here, which the member order in Bench ensures.
    ~HandWrittenLoop() {
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
        glDeleteTextures(1, &texture_);
        glDeleteProgram(program_);
    }

    void drawFrame(int frame) {
        // v moves on four vertices per quad through all three loops, whose counts add up to
        // quads_, so the array is filled exactly. A new kind of quad must be added to quads_ as
        // well.
        V* v = vertices_.data();
        const float inv = 1.0f / kAtlasSize;
        for (int i = 0; i < kImages; ++i, v += 4) {
            const Rectangle r = cellRegion(i, 64);
            const float x = static_cast<float>((i * 67) % 600),
                        y = static_cast<float>((i * 29) % 920);
            quad(v, x, y, x + 48, y, x, y + 48, x + 48, y + 48, r, inv, 0xffffffffu);
        }
        // Text: static glyph-sized quads in rows where the fields are.
        for (int g = 0; g < glyphQuads_; ++g, v += 4) {
            // Twelve glyphs to a row, rows 90 apart like the text fields: glyph 25 is column 1 of
            // row 2, at x = 48, y = 230.
            const float x = 30.0f + (g % 12) * 18, y = 50.0f + (g / 12) * 90;
            quad(v, x, y, x + 16, y, x, y + 22, x + 16, y + 22, cellRegion(g, 16), inv,
                 0xffffffffu);
        }
        for (int i = 0; i < kSprites; ++i, v += 4) {
            const SpriteState s = spriteState(i, frame);
            const float c = std::cos(s.rotation), n = std::sin(s.rotation);
            // Turns a corner's offset about the centre, then moves it to the sprite's place; with
            // no rotation (-8, -8) lands at (s.x - 8, s.y - 8).
            auto at = [&](float lx, float ly, float& ox, float& oy) {
                ox = s.x + c * lx - n * ly;
                oy = s.y + n * lx + c * ly;
            };
            float x0, y0, x1, y1, x2, y2, x3, y3;
            at(-8, -8, x0, y0);
            at(8, -8, x1, y1);
            at(-8, 8, x2, y2);
            at(8, 8, x3, y3);
            // Alpha is rounded to a byte and repeated in all four channels, which is white
            // premultiplied by its alpha: 0.5 gives 128, hence 0x80808080. Fading alpha alone
            // would leave the colour at full strength under the blend function below.
            const auto a = static_cast<std::uint32_t>(s.alpha * 255 + 0.5f);
            quad(v, x0, y0, x1, y1, x2, y2, x3, y3, cellRegion(i, 16), inv,
                 a << 24 | a << 16 | a << 8 | a);
        }

        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program_);
        // Maps canvas units to clip space, with y flipped so that 0 is the top: (0, 0) goes to
        // (-1, 1) and (320, 240) to (0, 0.5).
        glUniform4f(transform_, 2.0f / kWidth, -2.0f / kHeight, -1, 1);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glEnable(GL_BLEND);
        // The source factor is one because the colours are already multiplied by their alpha.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glEnableVertexAttribArray(0);
        // With a buffer bound, the last argument is a byte offset into it, so nullptr means the
        // start of each vertex. For the colour, GL_TRUE maps 0 to 255 onto 0 to 1.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V),
                              reinterpret_cast<const void*>(offsetof(V, u)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V),
                              reinterpret_cast<const void*>(offsetof(V, rgba)));
        // Every quad is sent again each frame, the unmoving ones included, since all of them share
        // one array and one draw.
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(V)),
                        vertices_.data());
        glDrawElements(GL_TRIANGLES, quads_ * 6, GL_UNSIGNED_SHORT, nullptr);
    }

    int quads() const { return quads_; }

  private:
    struct V {
        float x, y, u, v;
        std::uint32_t rgba;  // bytes r, g, b, a
    };
    static void quad(V* v, float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                     float y3, const Rectangle& r, float inv, std::uint32_t abgr) {
        // Texel edges times inv give texture coordinates from 0 to 1: a region from 64 to 128
        // spans 0.125 to 0.25. Corners are stored top left, top right, bottom left, bottom right,
        // the order that the index pattern expects.
        const float u0 = r.x * inv, v0 = r.y * inv, u1 = r.right() * inv, v1 = r.bottom() * inv;
        v[0] = {x0, y0, u0, v0, abgr};
        v[1] = {x1, y1, u1, v0, abgr};
        v[2] = {x2, y2, u0, v1, abgr};
        v[3] = {x3, y3, u1, v1, abgr};
    }

    int glyphQuads_;
    int quads_ = 0;
    GLuint program_ = 0, vbo_ = 0, ibo_ = 0, texture_ = 0;
    GLint transform_ = -1;
    std::vector<V> vertices_;
};

// One GL context, renderer, scene and hand-written loop for the whole run.
struct Bench {
    // Members are destroyed in reverse order, so the context, declared first, outlives those whose
    // destructors call GL, such as handWritten.
    std::unique_ptr<OffscreenContext> context;
    std::string error;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<HandWrittenLoop> handWritten;
    // Shared by the benchmarks and not reset between them, so the animation carries on from one to
    // the next.
    int frame = 0;

    static Bench& get() {
        // Built at the first call, which orSkip makes before a timed loop begins, so the set-up is
        // in no measurement.
        static Bench bench;
        return bench;
    }

    // The bench, or none when there is no GL context, the benchmark then marked as skipped.
    static Bench* orSkip(benchmark::State& state) {
        Bench& bench = get();
        if (!bench.context) {
            state.SkipWithError(bench.error.c_str());
            return nullptr;
        }
        return &bench;
    }

    Bench() {
        context = OffscreenContext::create(kWidth, kHeight, &error);
        // Without a context the other members stay null, so callers must come through orSkip,
        // which reports the error instead.
        if (!context) return;
        renderer = std::make_unique<Renderer>();
        renderer->fonts().registerFile("Verdana Bold",
                                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        renderer->fonts().registerFile(
            "BorisBlackBloxx", "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf");
        scene = std::make_unique<Scene>();
        drawOurs();  // uploads the atlas and bakes the glyphs, as the first frame of a game does
        // The quad count exists only after a frame has been drawn. Each image and sprite is one
        // quad, so the rest are glyphs: a count of 430 would leave 430 - 200 - 130 = 100. This
        // gives both loops the same number of quads.
        handWritten =
            std::make_unique<HandWrittenLoop>(*scene, renderer->quadCount() - kImages - kSprites);
    }

    void drawOurs() {
        scene->animate(frame);
        renderer->beginFrame(kWidth, kHeight, 0x000000);
        renderer->drawTree(*scene->root);
        renderer->endFrame();
        // Makes GL complete the frame now, so that work it has put off is not charged to whatever
        // is timed next.
        glFinish();
    }

    void drawHandWritten() {
        handWritten->drawFrame(frame);
        glFinish();
    }

    // What our renderer drew in its last frame.
    void countOurs(benchmark::State& state) const {
        // These are figures of the last frame, not sums, so they are read once after the loop.
        state.counters["draw_calls"] = renderer->drawCalls();
        state.counters["quads"] = renderer->quadCount();
    }
};

void BM_OurRenderer(benchmark::State& state) {
    Bench* const b = Bench::orSkip(state);
    if (!b) return;
    for (auto _ : state) {
        // Moving on before drawing gives each iteration a new pose, so the renderer cannot draw
        // the same frame twice in a row.
        ++b->frame;
        b->drawOurs();
    }
    b->countOurs(state);
}

void BM_HandWrittenGl(benchmark::State& state) {
    Bench* const b = Bench::orSkip(state);
    if (!b) return;
    for (auto _ : state) {
        ++b->frame;
        b->drawHandWritten();
    }
    state.counters["draw_calls"] = 1;
    state.counters["quads"] = b->handWritten->quads();
}

// Both in turn, frame by frame, so drift of the machine's speed hits both alike.
void BM_RendererVsHandWritten(benchmark::State& state) {
    Bench* const b = Bench::orSkip(state);
    if (!b) return;
    double ours = 0, hand = 0;
    for (auto _ : state) {
        // Raised once for the pair, so both loops draw the same pose.
        ++b->frame;
        const double t0 = threadCpuSeconds();
        b->drawOurs();
        // One reading ends our share and starts the other, so nothing between the two draws goes
        // uncounted.
        const double t1 = threadCpuSeconds();
        b->drawHandWritten();
        const double t2 = threadCpuSeconds();
        ours += t1 - t0;
        hand += t2 - t1;
    }
    const double frames = static_cast<double>(state.iterations());
    // Seconds over all frames become microseconds per frame: 0.02 s over 100 frames is 200.
    state.counters["ours_cpu_us"] = ours / frames * 1e6;
    state.counters["handwritten_cpu_us"] = hand / frames * 1e6;
    // A clock too coarse to see the hand-written loop would leave hand at 0; the ratio is then
    // reported as 0 rather than divided.
    state.counters["ratio"] = hand > 0 ? ours / hand : 0;
    b->countOurs(state);
}

BENCHMARK(BM_OurRenderer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandWrittenGl)->Unit(benchmark::kMicrosecond);
// The time the library prints for this one covers both draws of an iteration; the split between
// them is in its counters.
BENCHMARK(BM_RendererVsHandWritten)->Unit(benchmark::kMicrosecond);

}  // namespace

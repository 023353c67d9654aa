// The frames a player sees, drawn off screen by the real game on the headless shell: a "5v2"
// match in play (pitch, cones, seven figures, ball and shadow, clock, score, floating texts and a
// confetti shower of about 160 papers) and the start menu. Each is timed against a hand-written
// GLES2 loop that draws the same quads (same textures, UVs, places and colours, in the same
// order and draw groups, from one buffer) from a flat list of sprites, as a game written
// straight on GL would hold them. The ratio of their CPU times per frame is what the display
// tree and the renderer cost over that floor; `ratio_noop` is the same measured with Mesa's
// no-op driver (GALLIUM_NOOP=1, in a child run of this program), so the GL driver's own work
// drops out and our side is what is left.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/driver/Driver.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "training/Assets.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/effects/Confetti.h"
#include "training/game/Game.h"
#include "training/particles/Particles.h"

namespace {

using engine::BlendMode;
using engine::Vertex;

constexpr std::size_t kPapers = 150;  // the shower holds about 160 once it is full
constexpr int kTexts = 8;
constexpr int kMaxQuads = 4096;
constexpr const char* kChildMark = "TAMSINOR_BENCH_NOOP_CHILD";

// CPU time of the calling thread, not wall time: time spent blocked, and work that a GL driver
// does on threads of its own, is not counted.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// The batches one frame of ours sent to the GPU, copied as they went.
struct Capture : engine::BatchTap {
    struct Batch {
        GLuint texture;
        BlendMode mode;
        std::size_t first, quads;
    };
    std::vector<Batch> batches;
    std::vector<Vertex> vertices;

    void batch(GLuint texture, BlendMode mode, const Vertex* v, int quads) override {
        batches.push_back({texture, mode, vertices.size() / 4, static_cast<std::size_t>(quads)});
        vertices.insert(vertices.end(), v, v + static_cast<std::ptrdiff_t>(quads) * 4);
    }
    void clear() {
        batches.clear();
        vertices.clear();
    }
};

// The floor: a sprite list (place, size, turn, mirror, UV rectangle, premultiplied colour) whose
// corners are computed every frame, written to one buffer, drawn with one draw per group.
class HandWrittenLoop {
  public:
    HandWrittenLoop() {
        const char* vs =
            "attribute vec2 p; attribute vec2 t; attribute vec4 c; varying vec2 vt; varying vec4 "
            "vc; uniform vec4 m; void main(){ gl_Position = vec4(p * m.xy + m.zw, 0.0, 1.0);"
            " vt = t; vc = c.wzyx; }";
        const char* fs =
            "precision mediump float; uniform sampler2D s; varying vec2 vt; varying vec4 vc;"
            " void main(){ gl_FragColor = texture2D(s, vt) * vc; }";
        program_ = glCreateProgram();
        for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vs}, {GL_FRAGMENT_SHADER, fs}}) {
            const GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program_, shader);
            glDeleteShader(shader);
        }
        glBindAttribLocation(program_, 0, "p");
        glBindAttribLocation(program_, 1, "t");
        glBindAttribLocation(program_, 2, "c");
        glLinkProgram(program_);
        transform_ = glGetUniformLocation(program_, "m");
        vertices_.resize(static_cast<std::size_t>(kMaxQuads) * 4);
        std::vector<GLushort> indices;
        for (int q = 0; q < kMaxQuads; ++q)
            for (int k : {0, 1, 2, 1, 3, 2}) indices.push_back(static_cast<GLushort>(q * 4 + k));
        glGenBuffers(1, &vbo_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                     nullptr, GL_DYNAMIC_DRAW);
        glGenBuffers(1, &ibo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
                     indices.data(), GL_STATIC_DRAW);
    }
    ~HandWrittenLoop() {
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
        glDeleteProgram(program_);
    }
    HandWrittenLoop(const HandWrittenLoop&) = delete;
    HandWrittenLoop& operator=(const HandWrittenLoop&) = delete;

    // What a hand-written game would hold for this frame, read off the quads ours drew.
    void prepare(const Capture& capture) {
        sprites_.clear();
        batches_ = capture.batches;
        for (std::size_t q = 0; q < capture.vertices.size() / 4; ++q) {
            const Vertex* v = &capture.vertices[q * 4];
            const float ux = v[1].x - v[0].x, uy = v[1].y - v[0].y;
            const float vx = v[2].x - v[0].x, vy = v[2].y - v[0].y;
            Sprite s;
            s.x = v[0].x;
            s.y = v[0].y;
            s.w = std::hypot(ux, uy);
            s.h = std::hypot(vx, vy);
            s.angle = std::atan2(uy, ux);
            s.flip = ux * vy - uy * vx < 0 ? -1.0f : 1.0f;
            s.u0 = v[0].u;
            s.v0 = v[0].v;
            s.u1 = v[3].u;
            s.v1 = v[3].v;
            s.color = v[0].color;
            sprites_.push_back(s);
        }
    }

    void draw(int width, int height) {
        Vertex* v = vertices_.data();
        for (const Sprite& s : sprites_) {
            float a = s.w, b = 0, c = 0, d = s.h * s.flip;
            if (s.angle != 0) {
                const float cs = std::cos(s.angle), sn = std::sin(s.angle);
                a = cs * s.w;
                b = sn * s.w;
                c = -sn * s.h * s.flip;
                d = cs * s.h * s.flip;
            }
            v[0] = {s.x, s.y, s.u0, s.v0, s.color};
            v[1] = {s.x + a, s.y + b, s.u1, s.v0, s.color};
            v[2] = {s.x + c, s.y + d, s.u0, s.v1, s.color};
            v[3] = {s.x + a + c, s.y + b + d, s.u1, s.v1, s.color};
            v += 4;
        }
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program_);
        glUniform4f(transform_, 2.0f / static_cast<float>(width),
                    -2.0f / static_cast<float>(height), -1, 1);
        glEnable(GL_BLEND);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, u)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
        // A fresh buffer each frame with this frame's vertices (orphaning).
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sprites_.size() * 4 * sizeof(Vertex)),
                     vertices_.data(), GL_STREAM_DRAW);
        GLuint bound = 0;
        int blend = -1;
        for (const auto& batch : batches_) {
            if (batch.texture != bound) glBindTexture(GL_TEXTURE_2D, bound = batch.texture);
            const int mode = batch.mode == BlendMode::Erase ? 1 : 0;
            if (mode != blend) {
                blend = mode;
                glBlendFunc(mode ? GL_ZERO : GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads * 6), GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(batch.first * 6 * sizeof(GLushort)));
        }
    }

    std::size_t drawCalls() const { return batches_.size(); }
    std::size_t quads() const { return sprites_.size(); }

  private:
    struct Sprite {
        float x, y, w, h, angle, flip;
        float u0, v0, u1, v1;
        std::uint32_t color;
    };
    std::vector<Sprite> sprites_;
    std::vector<Capture::Batch> batches_;
    std::vector<Vertex> vertices_;
    GLuint program_ = 0, vbo_ = 0, ibo_ = 0;
    GLint transform_ = -1;
};

// The real game on the headless shell, showing one screen.
struct Scene {
    std::filesystem::path store;
    std::unique_ptr<driver::Driver> driver;
    training::ConfettiPtr confetti;
    bool match = false;

    explicit Scene(bool inMatch) : match(inMatch) {
        store = std::filesystem::temp_directory_path() /
                ("tamsinor-render-bench-" + std::to_string(::getpid()) + ".json");
        std::ofstream(store) << R"({"runs": 12})";
        driver::Driver::Options options;
        options.assets = TAMSINOR_BENCH_ASSETS;
        options.store = store.string();
        if (match) options.openMode = "5v2";
        driver = std::make_unique<driver::Driver>(options);
        driver->startUp();
        driver->wait(1500);  // the figures take their places; the menu has slid in
        if (!match) return;
        // The shower a new best score brings, as the match shows it.
        confetti =
            std::make_shared<training::Confetti>(640, 1136, std::vector<double>{0.8, 0.6, 0.4}, 2);
        confetti->setPosition(320, 0);
        confetti->setup(training::Assets::confettiTexture, training::Assets::confettiAtlas);
        training::RenderEngine::addItem(confetti, training::RenderEngine::TUTORIAL);
        confetti->start();
        while (confetti->numPapers() < kPapers) driver->steps(1);
    }
    ~Scene() {
        if (confetti) {
            confetti->disposeMe();
            confetti->removeFromParent();
        }
        driver.reset();
        std::error_code ignored;
        std::filesystem::remove(store, ignored);
    }

    // One step of the game, keeping the scene as described.
    void step() {
        if (match) {
            auto* game = training::Game::_instance;
            if (game != nullptr && game->state == training::MatchState::Over) game->restartGame();
            while (training::Particles::particle.size() < kTexts)
                training::Particles::emit({320, 500, "+100", 0xFFFF00});
        }
        driver->platform().runSteps(1);
    }
};

// Figures of the same benchmark run with the no-op GL driver, from a child run of this program.
struct NoopFigures {
    bool ok = false;
    double ratio = 0, ours = 0, handwritten = 0;
};

NoopFigures noopFigures(const std::string& name) {
    NoopFigures figures;
    const std::string command = std::string("GALLIUM_NOOP=1 ") + kChildMark + "=1 '" +
                                std::filesystem::read_symlink("/proc/self/exe").string() +
                                "' --benchmark_filter='^" + name +
                                "(/|$)' --benchmark_format=json 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return figures;
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    pclose(pipe);
    const auto json = nlohmann::json::parse(out, nullptr, false);
    if (json.is_discarded() || !json.contains("benchmarks") || json["benchmarks"].empty())
        return figures;
    const auto& b = json["benchmarks"][0];
    if (!b.contains("ratio")) return figures;
    figures.ok = true;
    figures.ratio = b["ratio"].get<double>();
    figures.ours = b["ours_cpu_us"].get<double>();
    figures.handwritten = b["handwritten_cpu_us"].get<double>();
    return figures;
}

// Ours and the floor in turn, frame by frame, so drift of the machine's speed hits both alike.
void frameAgainstFloor(benchmark::State& state, bool match, const std::string& name) {
    Scene scene(match);
    auto& platform = scene.driver->platform();
    if (!platform.hasGpu()) {
        state.SkipWithError(("no off-screen GL: " + platform.gpuError()).c_str());
        return;
    }
    engine::Renderer& renderer = *platform.renderer();
    // The shell's own context stays current from here on: what is timed is the frame itself, as
    // the shell draws it (stage, then overlay), without making the context current each time.
    platform.render();
    HandWrittenLoop floor;
    Capture capture;
    const int width = platform.surfaceWidth(), height = platform.surfaceHeight();
    double ours = 0, hand = 0;
    for (auto _ : state) {
        // Each side draws its frame right after a step of the game, as a player's frame does.
        scene.step();
        double t0 = threadCpuSeconds();
        platform.renderFrame(renderer);
        glFinish();
        ours += threadCpuSeconds() - t0;

        // The floor: the next frame, drawn once by ours and copied (not timed); after one more
        // step the hand-written loop draws those quads (the same work, whatever moved), so each
        // side draws right after a step and right after the other side's drawing.
        scene.step();
        capture.clear();
        renderer.setBatchTap(&capture);
        platform.renderFrame(renderer);
        renderer.setBatchTap(nullptr);
        floor.prepare(capture);
        scene.step();
        t0 = threadCpuSeconds();
        floor.draw(width, height);
        glFinish();
        hand += threadCpuSeconds() - t0;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["ours_cpu_us"] = ours / frames * 1e6;
    state.counters["handwritten_cpu_us"] = hand / frames * 1e6;
    state.counters["ratio"] = hand > 0 ? ours / hand : 0;
    state.counters["draw_calls"] = renderer.drawCalls();
    state.counters["quads"] = renderer.quadCount();
    state.counters["handwritten_draw_calls"] = static_cast<double>(floor.drawCalls());
    if (match) {
        state.counters["papers"] = static_cast<double>(scene.confetti->numPapers());
    }
    if (std::getenv(kChildMark) == nullptr) {
        static std::map<std::string, NoopFigures> measured;
        if (!measured.count(name)) measured[name] = noopFigures(name);
        const NoopFigures& noop = measured[name];
        if (noop.ok) {
            state.counters["ratio_noop"] = noop.ratio;
            state.counters["ours_noop_us"] = noop.ours;
            state.counters["handwritten_noop_us"] = noop.handwritten;
        }
    }
}

void BM_MatchFrame(benchmark::State& state) {
    frameAgainstFloor(state, true, "BM_MatchFrame");
}
void BM_MenuFrame(benchmark::State& state) {
    frameAgainstFloor(state, false, "BM_MenuFrame");
}

BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond)->MinTime(1);

}  // namespace

// The animation sheets of the figures: team-mates player11..player51 (game
// batch) and defenders In1..In5 (menu batch, their descriptions also compiled
// in as playerXML1..5).
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/AtlasBuilder.h"
#include "common/Generators.h"
#include "figures/FigurePainter.h"
#include "figures/Kit.h"
#include "figures/Motions.h"
#include "figures/View.h"

namespace assets {

namespace {

using namespace figures;

constexpr double CAMERA_ELEVATION = 48;  // degrees above the pitch
constexpr int FRAME_HEIGHT = 270;        // the feet point is the middle of the frame

// Reference walking speed for the side steps: units per logic step (the game
// plans walks of 4 to 7), 60 logic steps and 35 clip frames a second, figures
// drawn at 0.8.
constexpr double STEP_SPEED = 5.0 * 60 / 35 / 0.8;  // frame pixels per clip frame
constexpr double MAX_STRIDE = 36;

// One drawn direction. Directions 2, 3 and 4 are also shown mirrored (facing
// up-left, left, down-left) and shifted by exactly their frame width, so those
// frames must be that wide. The ball offsets are where the game lays the ball
// for a right-foot and a left-foot pass, at scale 1, for the direction as drawn
// and, when mirrored, for the mirrored one.
struct Direction {
    int n;
    Vec2 facing;
    int width;
    Vec2 rightBall, leftBall;
    bool mirrored;
    Vec2 mirroredRightBall, mirroredLeftBall;
};

constexpr Direction DIRECTIONS[] = {
    {1, {0, -1}, 260, {18, -18}, {-8, -41}, false, {}, {}},
    {2, {1, -1}, 270, {33, -2}, {51, -29}, true, {-22, -3}, {-34, -23}},
    {3, {1, 0}, 260, {32, 11}, {52, -5}, true, {-22, 12}, {-42, -1}},
    {4, {1, 1}, 270, {21, 25}, {43, 32}, true, {-10, 28}, {-33, 32}},
    {5, {0, 1}, 260, {0, 29}, {12, 47}, false, {}, {}},
};

// Where the kicking foot aims on screen: the ball offset, or halfway between
// the offset and the mirror image of the mirrored one, so both views hit the
// ball about as well.
Vec2 aim(const Direction& d, bool rightFoot) {
    const Vec2 own = rightFoot ? d.rightBall : d.leftBall;
    if (!d.mirrored) return own;
    const Vec2 other = rightFoot ? d.mirroredRightBall : d.mirroredLeftBall;
    return {(own.x - other.x) / 2, (own.y + other.y) / 2};
}

struct SurfaceRef {
    cairo_surface_t* s = nullptr;
    SurfaceRef() = default;
    explicit SurfaceRef(cairo_surface_t* surface) : s(surface) {}
    SurfaceRef(const SurfaceRef& o) : s(o.s ? cairo_surface_reference(o.s) : nullptr) {}
    SurfaceRef& operator=(const SurfaceRef& o) {
        if (this != &o) {
            if (s) cairo_surface_destroy(s);
            s = o.s ? cairo_surface_reference(o.s) : nullptr;
        }
        return *this;
    }
    ~SurfaceRef() {
        if (s) cairo_surface_destroy(s);
    }
};
using Sequence = std::vector<SurfaceRef>;

SurfaceRef drawFrame(const Direction& d, const Kit& kit, const BodyControls& controls) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d.width, FRAME_HEIGHT);
    cairo_t* cr = cairo_create(s);
    const View view(d.facing, CAMERA_ELEVATION);
    FigurePainter(view, kit).paint(cr, solvePose(controls), {d.width / 2.0, FRAME_HEIGHT / 2.0});
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("figure frame: ") + cairo_status_to_string(status));
    return SurfaceRef(s);
}

Sequence drawSequence(const Direction& d, const Kit& kit, int frames,
                      const std::function<BodyControls(int)>& pose) {
    Sequence seq;
    for (int i = 0; i < frames; ++i) seq.push_back(drawFrame(d, kit, pose(i)));
    return seq;
}

std::string frameName(const std::string& prefix, int i) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", i);
    return prefix + digits;
}

// The frames cut to the box that holds the figure in all of them, for the
// contact sheet: the figure keeps its place from frame to frame, so sliding
// feet would show.
std::vector<cairo_surface_t*> reviewStrip(const Sequence& seq) {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    for (const SurfaceRef& f : seq) {
        cairo_surface_flush(f.s);
        const int w = cairo_image_surface_get_width(f.s), h = cairo_image_surface_get_height(f.s);
        const int stride = cairo_image_surface_get_stride(f.s);
        const unsigned char* data = cairo_image_surface_get_data(f.s);
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < w; ++x)
                if (row[x] >> 24) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        }
    }
    if (x1 < 0) x0 = y0 = x1 = y1 = 0;
    std::vector<cairo_surface_t*> strip;
    for (const SurfaceRef& f : seq) {
        cairo_surface_t* c =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0 + 1, y1 - y0 + 1);
        cairo_t* cr = cairo_create(c);
        cairo_set_source_surface(cr, f.s, -x0, -y0);
        cairo_paint(cr);
        cairo_destroy(cr);
        strip.push_back(c);
    }
    return strip;
}

void review(const Output& out, const std::string& name, const Sequence& seq) {
    std::vector<cairo_surface_t*> strip = reviewStrip(seq);
    out.report.addFrames(name, strip);
    for (cairo_surface_t* s : strip) cairo_surface_destroy(s);
}

void addSequence(AtlasBuilder& atlas, const std::string& prefix, const Sequence& seq,
                 int first = 0) {
    for (std::size_t i = 0; i < seq.size(); ++i)
        atlas.add(frameName(prefix, first + static_cast<int>(i)), seq[i].s, true);
}

void teamSheet(const Output& out, const Direction& d) {
    const Kit kit = teamKit();
    const std::string tag = "Player_0" + std::to_string(d.n) + "_";
    const std::string name = "player" + std::to_string(d.n) + "1";
    const View view(d.facing, CAMERA_ELEVATION);
    const double stride = std::min(MAX_STRIDE, 3 * STEP_SPEED / view.screenLength({1, 0, 0}));
    auto ballAt = [&](bool rightFoot) {
        const Vec3 b = view.modelAt(aim(d, rightFoot), motion::BALL_RADIUS);
        return Vec3{b.x, b.y, 0};
    };
    const Vec3 rightBall = ballAt(true), leftBall = ballAt(false);

    const Sequence idleFrames = drawSequence(d, kit, motion::IDLE_FRAMES, idle);
    const Sequence stepFrames =
        drawSequence(d, kit, motion::STEP_FRAMES, [&](int i) { return sideStep(i, stride); });
    const Sequence rightPass =
        drawSequence(d, kit, motion::PASS_FRAMES, [&](int i) { return pass(i, rightBall, true); });
    const Sequence leftPass =
        drawSequence(d, kit, motion::PASS_FRAMES, [&](int i) { return pass(i, leftBall, false); });

    AtlasBuilder atlas(name);
    // A side step reads the same either way (the game mirrors some directions,
    // which swaps left and right), so both names share the frames.
    const std::pair<std::string, const Sequence*> clips[] = {{"Idle", &idleFrames},
                                                             {"Left", &stepFrames},
                                                             {"Right", &stepFrames},
                                                             {"LeftPass", &leftPass},
                                                             {"RightPass", &rightPass}};
    for (const auto& [anim, seq] : clips) {
        addSequence(atlas, anim + tag, *seq);
        review(out, name + " " + anim + tag, *seq);
    }
    atlas.write(out.sd);
}

void defenderSheet(const Output& out, const Direction& d) {
    const Kit kit = defenderKit();
    const std::string tag = "Player_0" + std::to_string(d.n) + "_";
    const std::string name = "In" + std::to_string(d.n);
    const Sequence guardFrames = drawSequence(d, kit, motion::GUARD_FRAMES, guard);
    const Sequence runFrames = drawSequence(d, kit, motion::RUN_FRAMES, run);

    AtlasBuilder atlas(name);
    addSequence(atlas, tag, guardFrames);
    addSequence(atlas, tag, runFrames, motion::GUARD_FRAMES);
    review(out, name + " " + tag + "00-29 guard", guardFrames);
    review(out, name + " " + tag + "30-57 run", runFrames);
    const std::string xml = atlas.write(out.sd);
    // The game reads the defenders' descriptions compiled in, under these names.
    const auto embedded = out.embedded / ("playerXML" + std::to_string(d.n) + ".xml");
    std::ofstream file(embedded, std::ios::binary);
    file << xml;
    if (!file) throw std::runtime_error("figures: cannot write " + embedded.string());
}

}  // namespace

void generateFigures(const Output& out) {
    std::vector<std::function<void()>> jobs;
    for (const Direction& d : DIRECTIONS) {
        jobs.emplace_back([&out, &d] { teamSheet(out, d); });
        jobs.emplace_back([&out, &d] { defenderSheet(out, d); });
    }
    // The sheets are independent; each writes its own files, so the result does
    // not depend on the order they finish in.
    std::atomic<std::size_t> next{0};
    std::mutex failMutex;
    std::exception_ptr failure;
    auto worker = [&] {
        for (std::size_t i; (i = next++) < jobs.size();) {
            try {
                jobs[i]();
            } catch (...) {
                const std::lock_guard lock(failMutex);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace assets

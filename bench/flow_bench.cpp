// The way a player first meets the game, played in real time on the headless shell with real
// GL off screen: start-up, the first screen, the start menu, the mode selection, a first "5v2"
// match to its game over, then PLAY AGAIN. Reports the longest fixed step and the longest drawn
// frame on the way. Then the allocations per step of an idle menu, a played "5v2" match and
// the confetti shower, counted with the tests' counting allocator.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CountingAllocator.h"
#include "apps/driver/Driver.h"
#include "engine/assets/UploadQueue.h"
#include "engine/display/Stage.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "training/Assets.h"
#include "training/FXSounds.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/analytics/Analytics.h"
#include "training/effects/Confetti.h"
#include "training/game/Game.h"

namespace {

using WallClock = std::chrono::steady_clock;
constexpr double kRefreshSeconds = 1.0 / 60;

double msBetween(WallClock::time_point a, WallClock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

std::unique_ptr<driver::Driver> makeDriver(const std::string& openMode = {}) {
    driver::Driver::Options options;
    options.assets = TAMSINOR_BENCH_ASSETS;
    options.openMode = openMode;
    return std::make_unique<driver::Driver>(options);
}

// The driver records every sound, analytics event and log line for its dumps; a player's game
// has no such recorder, so the allocation counts leave it out.
void withoutDumpRecorders() {
    training::FXSounds::setPlayObserver(nullptr);
    training::Analytics::setSink(nullptr);
    engine::Log::setSink(nullptr);
}

// A 60 Hz display in real time: each refresh runs the fixed steps that are due (the loop's
// catch-up clamp included), draws one frame and waits for the next refresh. Every step and
// every frame (drawing and the GPU finishing it) is timed on the wall clock.
class RealTimePlay {
  public:
    explicit RealTimePlay(driver::Driver& driver)
        : driver_(driver), platform_(driver.platform()), next_(WallClock::now()), last_(next_) {}

    void refresh(const std::string& stage) {
        const auto now = WallClock::now();
        backlog_ = std::min(backlog_ + std::chrono::duration<double>(now - last_).count(),
                            engine::FrameLoop::kMaxBacklogSeconds);
        last_ = now;
        while (backlog_ + 1e-9 >= engine::FrameLoop::kStepSeconds) {
            backlog_ = std::max(0.0, backlog_ - engine::FrameLoop::kStepSeconds);
            const auto start = WallClock::now();
            platform_.runSteps(1);
            note(msBetween(start, WallClock::now()), longestStep_, stepStage_, stage);
            ++steps_;
            if (releaseAfterStep_) {
                releaseAfterStep_ = false;
                touch(engine::TouchPhase::Ended, tapAt_);
            }
        }
        const auto start = WallClock::now();
        platform_.render();
        glFinish();
        const double frameMs = msBetween(start, WallClock::now());
        note(frameMs, longestFrame_, frameStage_, stage);
        if (frameMs > 16) ++framesOver16Ms_;
        if (platform_.overlay().loadingVisible()) ++loadingFrames_;
        ++frames_;
        next_ += std::chrono::duration_cast<WallClock::duration>(
            std::chrono::duration<double>(kRefreshSeconds));
        if (next_ < WallClock::now()) next_ = WallClock::now();  // a missed refresh is gone
        std::this_thread::sleep_until(next_);
    }

    // A tap as a finger makes it: down now, up after the next step.
    void tap(engine::Point canvas) {
        tapAt_ = canvas;
        touch(engine::TouchPhase::Began, canvas);
        releaseAfterStep_ = true;
    }

    // Refreshes until done() (checked before each), at most limitMs of real time.
    bool until(const std::string& stage, const std::function<bool()>& done, double limitMs) {
        const auto start = WallClock::now();
        while (!done()) {
            if (!driver_.failure().empty() || msBetween(start, WallClock::now()) > limitMs)
                return false;
            refresh(stage);
        }
        return true;
    }
    // Waits until the button could be pressed, then taps it.
    bool press(const std::string& stage, const std::string& button) {
        const bool shown = until(
            stage,
            [&] {
                const auto r = driver_.reach(button);
                return r && r->pressable() && !releaseAfterStep_;
            },
            60000);
        if (shown) tap(driver_.reach(button)->centre);
        return shown;
    }
    void forMs(const std::string& stage, double ms) {
        const auto start = WallClock::now();
        until(
            stage, [&] { return msBetween(start, WallClock::now()) >= ms; }, ms + 1000);
    }

    double longestStep() const { return longestStep_; }
    double longestFrame() const { return longestFrame_; }
    const std::string& stepStage() const { return stepStage_; }
    const std::string& frameStage() const { return frameStage_; }
    int steps() const { return steps_; }
    int frames() const { return frames_; }
    int framesOver16Ms() const { return framesOver16Ms_; }
    int loadingFrames() const { return loadingFrames_; }
    const std::map<std::string, double>& stageSteps() const { return stageSteps_; }
    const std::map<std::string, double>& stageFrames() const { return stageFrames_; }

  private:
    void note(double ms, double& longest, std::string& where, const std::string& stage) {
        if (trace_ && ms > kTraceMs)
            std::fprintf(
                stderr, "%s %d in %s: %.2f ms, ending at %.6f s\n",
                &longest == &longestStep_ ? "step" : "frame",
                &longest == &longestStep_ ? steps_ : frames_, stage.c_str(), ms,
                std::chrono::duration<double>(WallClock::now().time_since_epoch()).count());
        auto& perStage = &longest == &longestStep_ ? stageSteps_[stage] : stageFrames_[stage];
        perStage = std::max(perStage, ms);
        if (ms <= longest) return;
        longest = ms;
        where = stage;
    }
    void touch(engine::TouchPhase phase, engine::Point canvas) {
        const auto& v = platform_.stage().viewport();
        const auto s = static_cast<float>(v.scale);
        platform_.touch(phase, static_cast<float>(v.originX) + canvas.x * s,
                        static_cast<float>(v.originY) + canvas.y * s);
    }

    // TAMSINOR_FLOW_TRACE=1 lists every step and frame over kTraceMs on stderr.
    static constexpr double kTraceMs = 8;
    const bool trace_ = std::getenv("TAMSINOR_FLOW_TRACE") != nullptr;
    driver::Driver& driver_;
    engine::HeadlessPlatform& platform_;
    WallClock::time_point next_, last_;
    double backlog_ = 0;
    double longestStep_ = 0, longestFrame_ = 0;
    std::string stepStage_, frameStage_;
    int steps_ = 0, frames_ = 0, framesOver16Ms_ = 0, loadingFrames_ = 0;
    std::map<std::string, double> stageSteps_, stageFrames_;
    engine::Point tapAt_;
    bool releaseAfterStep_ = false;
};

// The process's resident memory (VmRSS), in MB; 0 where /proc does not say.
double residentMb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
    std::fclose(status);
    return static_cast<double>(kb) / 1024;
}

std::string key(std::string stage) {
    std::replace(stage.begin(), stage.end(), ' ', '_');
    return stage;
}

void BM_FirstMatchFlow(benchmark::State& state) {
    for (auto _ : state) {
        const auto begin = WallClock::now();
        auto driver = makeDriver();  // a device that never ran the game: instructions first
        // As a shell that draws every refresh: each frame drains the upload queue, and a
        // loading batch waits for it.
        driver->platform().uploadQueue()->setDrainedEveryFrame(true);
        const double startUpMs = msBetween(begin, WallClock::now());
        if (!driver->platform().hasGpu()) {
            state.SkipWithError(("no off-screen GL: " + driver->platform().gpuError()).c_str());
            return;
        }
        RealTimePlay play(*driver);
        auto screen = [] {
            auto* main = training::Main::_instance;
            return main != nullptr && main->currentScreen() != nullptr
                       ? main->currentScreen()->id()
                       : std::optional<training::ScreenId>{};
        };
        bool ok = play.until(
            "loading", [&] { return screen() == training::ScreenId::HowToPlay; }, 60000);
        if (ok) {
            play.forMs("instructions", 1000);
            play.tap({320, 500});  // turns a page
            ok = play.press("instructions", "back");
        }
        // The memory held while the start menu waits for its first tap.
        double menuRssMb = 0;
        ok = ok && play.until(
                       "start menu",
                       [&] {
                           const auto r = driver->reach("PLAY");
                           return r && r->pressable();
                       },
                       60000);
        if (ok) menuRssMb = residentMb();
        ok = ok && play.press("start menu", "PLAY");
        ok = ok && play.press("mode selection", "5v2 Beginner");
        // Nobody answers its decisions: the match ends when the first one's time runs out.
        ok = ok && play.press("match", "PLAY AGAIN");
        if (ok) play.forMs("play again", 3000);
        if (!ok) {
            state.SkipWithError(("the flow stopped: " + driver->failure()).c_str());
            return;
        }
        state.counters["longest_step_ms"] = play.longestStep();
        state.counters["longest_frame_ms"] = play.longestFrame();
        state.counters["start_up_ms"] = startUpMs;
        state.counters["menu_rss_mb"] = menuRssMb;
        state.counters["frames_over_16ms"] = play.framesOver16Ms();
        // Frames that showed the loading indicator (both batches): what waiting costs.
        state.counters["loading_indicator_frames"] = play.loadingFrames();
        // Textures a frame found not yet on the GPU and uploaded as it drew them.
        if (const auto* renderer = driver->platform().renderer())
            state.counters["uploads_when_drawn"] = renderer->uploadsWhenDrawn();
        state.counters["steps"] = play.steps();
        state.counters["frames"] = play.frames();
        // The longest of each part of the way, e.g. match_frame_ms.
        for (const auto& [stage, ms] : play.stageSteps())
            state.counters[key(stage) + "_step_ms"] = ms;
        for (const auto& [stage, ms] : play.stageFrames())
            state.counters[key(stage) + "_frame_ms"] = ms;
        state.SetLabel("longest step in " + play.stepStage() + ", longest frame in " +
                       play.frameStage());
    }
}

// Allocations of one step (not its frame), averaged over the benchmark's steps; with a test
// of steady play, also over the steps that began and ended in it.
template <class Before>
void countSteps(benchmark::State& state, driver::Driver& driver, Before before,
                const std::function<bool()>& steady = {}) {
    std::size_t allocations = 0, steadyAllocations = 0, steadySteps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        before();
        const bool steadyBefore = steady && steady();
        state.ResumeTiming();
        std::size_t made = 0;
        {
            const training::testing::AllocationCount count;
            driver.platform().runSteps(1);
            made = count.count();
        }
        state.PauseTiming();
        allocations += made;
        if (steadyBefore && steady()) {
            steadyAllocations += made;
            ++steadySteps;
        }
        driver.platform().render();  // textures and texts as a player's frames have them
        state.ResumeTiming();
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (steady) {
        state.counters["allocs_per_play_step"] =
            steadySteps > 0 ? static_cast<double>(steadyAllocations) / steadySteps : 0;
        state.counters["play_steps"] = static_cast<double>(steadySteps);
    }
}

// The start menu, waiting for a tap, after its buttons have slid in.
void BM_IdleMenuStep(benchmark::State& state) {
    auto driver = makeDriver();
    driver->startUp();
    driver->restart();  // the second run opens on the start menu
    driver->wait(3000);
    withoutDumpRecorders();
    countSteps(state, *driver, [] {});
}

// A "5v2" match played on: each pass decision answered with a team-mate, each move decision
// with the user's own figure, a new match when one ends. Measured after a first match.
void BM_PlayedMatchStep(benchmark::State& state) {
    auto driver = makeDriver("5v2");
    driver->startUp();
    int nextMate = 0;
    auto playOn = [&] {
        auto* game = training::Game::_instance;
        if (game == nullptr) return;
        if (game->state == training::MatchState::Over) {
            game->restartGame();
        } else if (game->pauseFlag == training::PauseFlag::SelectPlayer) {
            nextMate = (nextMate + 1) % static_cast<int>(game->outPlayers.size());
            driver->tapFigure(nextMate, nullptr);
        } else if (game->pauseFlag == training::PauseFlag::SelectPosition) {
            driver->tapFigure(1, nullptr);
        }
    };
    withoutDumpRecorders();
    // Warm-up: the first 2 min of play, matches and restarts included, by when every figure
    // has used the clips of each animation and direction it shows and every fade, prompt line
    // and pooled text is made (after 40 s a few clips were still to come).
    for (int i = 0; i < 60 * 120; ++i) {
        playOn();
        driver->steps(1);
    }
    // In play: not over, and no game over in the step (its saving is once a match).
    countSteps(state, *driver, playOn, [] {
        const auto* game = training::Game::_instance;
        return game != nullptr && game->state == training::MatchState::Play;
    });
}

// The confetti shower of a game over with a new best, over the idle start menu: about 160
// papers in the air (two papers a drop), as bench_match sets it up.
void BM_ConfettiStep(benchmark::State& state) {
    auto driver = makeDriver();
    driver->startUp();
    driver->restart();
    driver->wait(3000);
    auto confetti = std::make_shared<training::Confetti>(640, 960, std::vector<double>{}, 2);
    confetti->setup(nullptr, training::Assets::confettiAtlas);
    training::RenderEngine::addItem(confetti, training::RenderEngine::TUTORIAL);
    confetti->start();
    while (confetti->numPapers() < 130) driver->steps(1);
    withoutDumpRecorders();
    countSteps(state, *driver, [] {});
    confetti->disposeMe();
    confetti->removeFromParent();
}

BENCHMARK(BM_FirstMatchFlow)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_IdleMenuStep)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_PlayedMatchStep)->Unit(benchmark::kMicrosecond)->Iterations(3600);
BENCHMARK(BM_ConfettiStep)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();

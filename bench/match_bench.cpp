// CPU time of one 1/60 s step of a running match with 130 confetti papers and floating texts
// alive: the step alone, and the step followed by drawing the frame off screen. Reported
// against the 16.67 ms frame budget.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "apps/driver/Driver.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "training/Assets.h"
#include "training/RenderEngine.h"
#include "training/effects/Confetti.h"
#include "training/game/Game.h"
#include "training/particles/Particles.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60;
constexpr std::size_t kPapers = 130;
constexpr int kTexts = 8;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Match {
    explicit Match(const std::string& mode) {
        driver::Driver::Options options;
        options.assets = TAMSINOR_BENCH_ASSETS;
        options.openMode = mode;
        driver = std::make_unique<driver::Driver>(options);
        driver->startUp();
        driver->wait(1500);  // the figures take their places
        // Two papers a drop keep about 160 in the air once the shower is full.
        confetti = std::make_shared<training::Confetti>(640, 960, std::vector<double>{}, 2);
        confetti->setup(nullptr, training::Assets::confettiAtlas);
        training::RenderEngine::addItem(confetti, training::RenderEngine::TUTORIAL);
        confetti->start();
        while (confetti->numPapers() < kPapers) driver->steps(1);
    }
    ~Match() {
        confetti->disposeMe();
        confetti->removeFromParent();
    }
    // Keeps the scene as described: a match in play, the papers and the texts alive.
    void topUp() {
        auto* game = training::Game::_instance;
        if (game != nullptr && game->state == training::MatchState::Over) {
            game->restartGame();
        }
        while (training::Particles::particle.size() < kTexts) {
            training::Particles::emit({320, 500, "+100", 0xFFFF00});
        }
    }
    std::unique_ptr<driver::Driver> driver;
    training::ConfettiPtr confetti;
};

void run(benchmark::State& state, const std::string& mode, bool draw) {
    Match match(mode);
    auto& platform = match.driver->platform();
    if (draw && !platform.hasGpu()) {
        state.SkipWithError(("no off-screen GL: " + platform.gpuError()).c_str());
        return;
    }
    std::size_t papers = 0;
    double cpuMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        match.topUp();
        state.ResumeTiming();
        const double start = threadCpuMs();
        platform.runSteps(1);
        if (draw) platform.render();
        cpuMs += threadCpuMs() - start;
        papers += match.confetti->numPapers();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["papers"] = static_cast<double>(papers) / n;
    state.counters["cpu_ms"] = cpuMs / n;
    state.counters["budget_pct"] = 100.0 * (cpuMs / n) / kBudgetMs;
}

void BM_MatchStep(benchmark::State& state) {
    run(state, "5v2", false);
}
void BM_MatchStepDrawn(benchmark::State& state) {
    run(state, "5v2", true);
}
void BM_BlitzMatchStep(benchmark::State& state) {
    run(state, "5v2Blitz", false);
}

BENCHMARK(BM_MatchStep)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(BM_MatchStepDrawn)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(BM_BlitzMatchStep)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();

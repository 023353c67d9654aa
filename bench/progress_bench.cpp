// The training history at its full size (500 records): what a game over costs now that
// every save writes the history, and what choosing a tab of the progress screen costs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/FileStore.h"
#include "engine/platform/MemoryStore.h"
#include "engine/platform/StoreText.h"
#include "training/SaveLoadGame.h"
#include "training/progress/ProgressChart.h"
#include "training/progress/ProgressTotals.h"
#include "training/progress/StoredHistory.h"

namespace {

using training::HistoryRecord;
using training::MatchHistory;
using training::SaveLoadGame;

MatchHistory fullHistory() {
    MatchHistory h;
    const char* modes[] = {"3v1", "3v1Blitz", "5v2", "5v2Blitz"};
    for (std::size_t i = 0; i < MatchHistory::CAPACITY; ++i) {
        h.append(HistoryRecord::ofMatch(
            {modes[i % 4], static_cast<long long>(100 + 7 * i), 12, "BALL INTERCEPTED", i % 9 == 0},
            {18, 13, 71.0, 1834.5, 610}, {2024, 6, 1 + static_cast<int>(i % 28), 10, 0, 0}, 1.0));
    }
    return h;
}

// The save of a game over: the best score or the history written through to the store.
// Memory: the values set in a store in memory, no text made. File: into a file store as the
// shells open it, so what the step does: the values set, the text made and handed to the
// writer thread (which writes on another core meanwhile; a text handed over while one is
// being written replaces the one waiting). FileWritten: the same, then waiting until the text
// is on disk (written, synced and renamed), so the whole cost of one save.
enum class SaveTo { Memory, File, FileWritten };

template <SaveTo kTo>
void BM_SaveWithFullHistory(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "tamsinor-progress-bench";
    std::filesystem::create_directories(folder);
    SaveLoadGame::reset();
    SaveLoadGame::setStoreOpener([&](const std::string&, const engine::DocumentKeys& keys) {
        std::unique_ptr<engine::Store> store;
        if (kTo == SaveTo::Memory) {
            store = std::make_unique<engine::MemoryStore>();
        } else {
            store = std::make_unique<engine::FileStore>(folder / "store.json", keys,
                                                        engine::FileStore::Writing::Background);
        }
        return store;
    });
    SaveLoadGame::loadData();
    SaveLoadGame::history = fullHistory();
    std::size_t bytes = 0;
    for (auto _ : state) {
        SaveLoadGame::writeParameter("5v2", 1234);
        if (kTo == SaveTo::FileWritten) SaveLoadGame::waitForSaves();
        if (kTo == SaveTo::Memory) {
            state.PauseTiming();
            bytes =
                engine::StoreText::format({}, {{"history", SaveLoadGame::history.toJson()}}).size();
            state.ResumeTiming();
        }
    }
    SaveLoadGame::waitForSaves();
    if (kTo != SaveTo::Memory) bytes = std::filesystem::file_size(folder / "store.json");
    state.counters["store_bytes"] = static_cast<double>(bytes);
    SaveLoadGame::setStoreOpener(nullptr);
    SaveLoadGame::reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveWithFullHistory<SaveTo::Memory>)
    ->Name("BM_SaveWithFullHistory/Memory")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWithFullHistory<SaveTo::File>)
    ->Name("BM_SaveWithFullHistory/File")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWithFullHistory<SaveTo::FileWritten>)
    ->Name("BM_SaveWithFullHistory/FileWritten")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Loading a full history from the store at start-up: every record read and checked.
void BM_LoadFullHistory(benchmark::State& state) {
    engine::MemoryStore store;
    store.setDocument("history", fullHistory().toJson());
    for (auto _ : state) benchmark::DoNotOptimize(training::StoredHistory::load(store));
}
BENCHMARK(BM_LoadFullHistory)->Unit(benchmark::kMillisecond);

// A tab chosen: both charts and the totals of one mode from a full history.
void BM_ChooseATab(benchmark::State& state) {
    const MatchHistory h = fullHistory();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            training::ProgressChart::of(h, "5v2", training::ChartMetric::score));
        benchmark::DoNotOptimize(
            training::ProgressChart::of(h, "5v2", training::ChartMetric::decisionTime));
        benchmark::DoNotOptimize(training::ModeTotals::of(h, "5v2"));
    }
}
BENCHMARK(BM_ChooseATab)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

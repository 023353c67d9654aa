// A save killed at any moment: a child process saves in a loop with growing values and is
// killed with SIGKILL at random moments; every reload gives the last complete state or the
// one before, never the defaults and never a mix of two saves. The same with the writes on a
// thread of their own, as the game's shells save: a reload is a whole save, no older than the
// last one waited for.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/FileStore.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

constexpr int kKeys = 6;
constexpr int kCycles = 300;

std::string key(int k) {
    return "key" + std::to_string(k);
}

// Opens the store, goes on from the value it holds and saves forever. Each save is reported on
// the pipe once it is known to be on disk: at once when writing in place; in the background,
// after waiting for the writes at every `batch`-th save (the saves between are handed over and
// not waited for).
[[noreturn]] void saveForever(const std::filesystem::path& path, int report,
                              FileStore::Writing writing, int batch) {
    FileStore store(path, {}, writing);
    long long n = store.get(key(0)).value_or(0) / 1000003LL;
    for (;;) {
        ++n;
        // The values grow in length too, so a save cut short cannot look like a whole one.
        for (int k = 0; k < kKeys; ++k) store.set(key(k), n * 1000003LL);
        store.set("padding" + std::to_string(n % 50), n);
        if (!store.flush()) ::_exit(3);
        if (n % batch != 0) continue;
        store.waitForWrites();
        if (::write(report, &n, sizeof n) != sizeof n) ::_exit(4);
    }
}

// Kills a saving child kCycles times; each reload must be a whole save from the last one
// reported to at most `ahead` saves after it.
void killSavesAndReload(FileStore::Writing writing, int batch, long long ahead) {
    const test::TempFolder folder;
    const auto path = folder / "marrowgate6.json";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    long long reported = 0;
    int interrupted = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            saveForever(path, pipeFds[1], writing, batch);
        }
        ::close(pipeFds[1]);
        // At least one save of this cycle is complete before the kill.
        long long n = 0;
        ASSERT_EQ(::read(pipeFds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
        reported = n;
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        while (::read(pipeFds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) reported = n;
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;

        // A temporary file left behind means the kill landed in the middle of a save.
        interrupted += std::filesystem::exists(path.string() + ".tmp") ? 1 : 0;
        FileStore reloaded(path);
        const auto first = reloaded.get(key(0));
        ASSERT_TRUE(first.has_value()) << "cycle " << cycle << ": the defaults came back";
        const long long saved = *first / 1000003LL;
        ASSERT_TRUE(saved >= reported && saved <= reported + ahead)
            << "cycle " << cycle << ": reloaded " << saved << ", last reported " << reported;
        for (int k = 1; k < kKeys; ++k) {
            ASSERT_EQ(reloaded.get(key(k)), *first) << "cycle " << cycle << ": a mix of saves";
        }
        ASSERT_EQ(reloaded.get("padding" + std::to_string(saved % 50)), saved);
    }
    ::testing::Test::RecordProperty("killsDuringAWrite", interrupted);
}

TEST(KilledSave, EveryReloadIsTheLastOrTheOneBeforeWhole) {
    killSavesAndReload(FileStore::Writing::Synchronous, 1, 1);
}

// Saves handed over in fours: the kill finds the fourth waited for, or any of the next four
// on its way (or skipped for a newer one).
TEST(KilledSave, WritingInTheBackgroundEveryReloadIsAWholeSaveNoOlderThanTheLastWaitedFor) {
    killSavesAndReload(FileStore::Writing::Background, 4, 4);
}

}  // namespace
}  // namespace engine

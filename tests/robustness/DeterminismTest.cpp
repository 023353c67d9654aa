// The same script on the same seed gives the same dumps, byte for byte: five scripts, each
// played twice on a fresh device (the store's path in the trace and the heap's size aside).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"

namespace training::testing {
namespace {

class Determinism : public AppFixture {
  protected:
    // Every dump line of one run on a device that has never run the game.
    std::string play(const driver::Driver::Options& options, const std::string& script) {
        driver.reset();
        for (const char* suffix : {"", ".bak", ".tmp"}) {
            std::filesystem::remove(storePath().string() + suffix);
        }
        EXPECT_TRUE(start(options));
        std::istringstream in(script);
        std::ostringstream out, err;
        EXPECT_EQ(driver->runScript(in, out, err), 0) << err.str();
        out << driver->dump().dump() << "\n";
        std::string text = out.str();
        const std::string path = storePath().string();
        for (auto at = text.find(path); at != std::string::npos; at = text.find(path, at)) {
            text.replace(at, path.size(), "STORE");
        }
        // What the allocator holds depends on the process's past, not on the game.
        static const std::regex heap("\"heapBytes\":[0-9]+");
        return std::regex_replace(text, heap, "\"heapBytes\":HEAP");
    }
};

TEST_F(Determinism, FiveScriptsGiveTheSameDumpsTwice) {
    struct Run {
        const char* label;
        driver::Driver::Options options;
        std::string script;
    };
    driver::Driver::Options blitz;
    blitz.openMode = "3v1Blitz";
    blitz.seed = 7;
    const Run runs[] = {
        {"first run", {}, readScenarioFile("first_run.script")},
        {"passing lesson", {}, readScenarioFile("lesson_passing.script")},
        {"receiving lesson", {}, readScenarioFile("lesson_receiving.script")},
        {"play and leave", {}, readScenarioFile("play_and_leave.script")},
        {"a Blitz match played to its end", blitz,
         "wait 3000\ndump\ntapFigure 0\nwait 2000\ntapFigure 1\nwait 2000\ndump\nwait 45000\n"
         "dump\n"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.label);
        const std::string first = play(run.options, run.script);
        const std::string second = play(run.options, run.script);
        EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 1);
        EXPECT_TRUE(first == second)
            << "the first difference is at byte "
            << std::mismatch(first.begin(), first.end(), second.begin(), second.end()).first -
                   first.begin();
    }
}

}  // namespace
}  // namespace training::testing

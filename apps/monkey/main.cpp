// tamsinor-monkey: random play of the real game on the headless shell, checking after every
// event what a player relies on. A broken rule prints the seed, the event and the script that
// replays it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "common/AssetRoot.h"
#include "common/CommandLine.h"
#include "driver/Driver.h"
#include "driver/Monkey.h"

namespace {

// The defaults named here, 1 seed and 5000 events, are repeated as value_or() arguments in main(),
// so the two have to change together.
constexpr const char* kUsage =
    "usage: tamsinor-monkey [--seeds N | --seed S] [--events N] [--first S] [--out DIR]\n"
    "                       [--assets DIR]\n"
    "  --seeds N    play seeds 1 to N (from --first), one after the other (default 1)\n"
    "  --seed S     play seed S alone\n"
    "  --events N   events per seed (default 5000)\n"
    "  --out DIR    where a failing run's replay script goes (default: the current folder)\n"
    "  --assets DIR the folder holding sd/ (default: as tamsinor-headless finds it)\n";

// Joins with single spaces in the set's sorted order; an empty set gives an empty string.
std::string join(const std::set<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
}

// Gives name and count pairs in name order, such as "a 3, b 1", and "none" for an empty map, so
// the summary line never has a blank there.
std::string join(const std::map<std::string, int>& counted) {
    std::string out;
    for (const auto& [name, n] : counted) {
        out += (out.empty() ? "" : ", ") + name + " " + std::to_string(n);
    }
    return out.empty() ? "none" : out;
}

// One seed's run; false when a rule broke.
bool play(std::uint64_t seed, int events, const std::string& assets,
          const std::filesystem::path& out) {
    driver::Driver::Options options;
    options.assets = assets;
    options.seed = seed;
    // A device of its own, that has never run the game: seeds played at once export their
    // history under the same name.
    const auto device = out / ("monkey-seed-" + std::to_string(seed));
    std::error_code ec;
    // Whatever an earlier run of this seed left is removed before the driver starts, or its saved
    // store would change the play. The error_code overloads report through ec instead of throwing.
    // Creating the device folder also creates the out folder above it, where the replay script
    // goes.
    std::filesystem::remove_all(device, ec);
    std::filesystem::create_directories(device, ec);
    options.store = (device / "store.json").string();
    driver::Driver game(options);
    if (!game.startUp()) {
        std::fprintf(stderr, "monkey: seed %llu: the game showed no screen: %s\n",
                     static_cast<unsigned long long>(seed), game.failure().c_str());
        // No event has been played yet, so there is no replay script to write; the seed still
        // counts as failed.
        return false;
    }
    driver::Monkey monkey(game, seed);
    const auto failure = monkey.run(events);
    const auto& c = monkey.coverage();
    const auto& h = monkey.checks().highest();
    // Printed for passing and failing seeds alike. A failure at event 41 is reported as 42 events,
    // the breaking one included. The strings from join() are temporaries that live until the
    // printf call ends, so their c_str() pointers hold for it.
    std::printf(
        "seed %llu: %zu events, %.0f min of game time; screens: %s; matches: %s; game overs: %s; "
        "highest counts: "
        "%zu display objects, %zu tweens, %zu jugglers, %zu timers, %zu listeners, %zu "
        "textures, %zu sounds\n",
        static_cast<unsigned long long>(seed),
        failure ? static_cast<std::size_t>(failure->event + 1) : static_cast<std::size_t>(events),
        c.gameSeconds / 60, join(c.screens).c_str(), join(c.matches).c_str(),
        join(c.gameOvers).c_str(), h.displayObjects, h.tweens, h.jugglers, h.timers, h.listeners,
        h.textures, h.sounds);
    if (!failure) return true;
    const auto path = out / ("monkey-seed-" + std::to_string(seed) + ".script");
    std::ofstream script(path);
    // The seed, the broken rules and the replay command go in front as # lines; the monkey's
    // recorded script follows, with a dump as its last line.
    script << "# The monkey's seed " << seed << ", event " << failure->event << " broke a rule:\n";
    for (const auto& b : failure->broken) script << "#   " << b << "\n";
    script << "# Replay: tamsinor-headless --seed " << seed << " --script " << path.string()
           << "\n";
    for (const auto& l : monkey.script()) script << l << "\n";
    script << "dump\n";
    driver::reportFailure(std::cerr, seed, *failure, path.string());
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    apps::CommandLine args(argc, argv, {"--help"},
                           {"--seeds", "--seed", "--first", "--events", "--out", "--assets"});
    const auto seeds = args.integer("--seeds", 1, 100000);
    const auto seed = args.integer("--seed", 0, std::numeric_limits<long long>::max());
    const auto first = args.integer("--first", 0, std::numeric_limits<long long>::max());
    const auto events = args.integer("--events", 0, 10000000);
    // Asked before ok(), so a request for help prints to stdout and returns 0 whatever ok() would
    // say.
    if (args.flag("--help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!args.ok()) {
        std::fprintf(stderr, "tamsinor-monkey: %s\n%s", args.error().c_str(), kUsage);
        // 2 marks a bad command line, apart from the 1 returned when a seed failed.
        return 2;
    }
    const std::string assets = apps::findAssetRoot(args.value("--assets").value_or(""), argv[0],
                                                   TAMSINOR_DEFAULT_ASSET_ROOT);
    const std::filesystem::path out = args.value("--out").value_or(".");
    // A given --seed overrides both --first and --seeds: --seed 7 plays only 7, while --first 5
    // --seeds 3 plays 5, 6 and 7.
    const long long from = seed ? *seed : first.value_or(1);
    const long long count = seed ? 1 : seeds.value_or(1);
    int failed = 0;
    for (long long s = from; s < from + count; ++s) {
        // A failing seed does not stop the loop; the ones after it are still played, each with a
        // new driver and device folder.
        if (!play(static_cast<std::uint64_t>(s), static_cast<int>(events.value_or(5000)), assets,
                  out)) {
            ++failed;
        }
    }
    std::printf("monkey: %lld seeds played, %d broke a rule\n", count, failed);
    return failed == 0 ? 0 : 1;
}

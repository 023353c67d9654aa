#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "apps/driver/MonkeyChecks.h"

namespace driver {

class Driver;

// A seeded monkey: random taps (over the canvas and a little beyond), taps on the buttons
// shown, figures tapped in a match, drags, stray touch phases, waits, keys, background and
// foreground, resizes and restarts, each written as the driver's script lines and played
// through the script runner, with the player's rules checked after every event. The lines
// played so far replay the run exactly with `tamsinor-headless --seed SEED --script FILE`.
class Monkey {
  public:
    struct Failure {
        int event = 0;  // index of the event after which a rule broke
        std::vector<std::string> broken;
    };
    // Where the monkey went: screens, and the matches by mode (lessons by their kind).
    struct Coverage {
        std::set<std::string> screens;
        std::map<std::string, int> matches;    // match starts seen, by mode or lesson
        std::map<std::string, int> gameOvers;  // matches seen at their end, by mode
        double gameSeconds = 0;                // game time played
    };

    Monkey(Driver& driver, std::uint64_t seed, MonkeyChecks::Bounds bounds = {});

    // Plays up to `events` events, checking after each; stops at the first broken rule.
    std::optional<Failure> run(int events);

    // Every script line played so far, in order; each event starts with a comment "# event N".
    const std::vector<std::string>& script() const { return script_; }
    const Coverage& coverage() const { return coverage_; }
    const MonkeyChecks& checks() const { return checks_; }

  private:
    std::vector<std::string> nextEvent();
    std::vector<std::string> buttonTap();
    std::vector<std::string> matchMove();
    std::vector<std::string> drag();
    std::vector<std::string> strayPhase();
    std::string randomPoint(double beyond);
    std::string waitLine(int maxMs);
    void observe();

    int uniform(int lo, int hi);  // inclusive
    bool chance(double p);

    Driver& driver_;
    std::mt19937_64 random_;
    MonkeyChecks checks_;
    std::vector<std::string> script_;
    Coverage coverage_;
    int lastMatchNumber_ = -1;
    bool lastOver_ = false;
    bool background_ = false;
};

// The text of a failure for a person: the seed, the event, the rules broken, and where the
// replay script was written.
void reportFailure(std::ostream& out, std::uint64_t seed, const Monkey::Failure& failure,
                   const std::string& replayPath);

}  // namespace driver

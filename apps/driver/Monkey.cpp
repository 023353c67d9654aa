/*
 * Plays the game at random through a Driver until a check fails or the events run out. For each
 * event, run takes script lines from nextEvent, records them in script_, feeds them to the script
 * runner, and then applies the checks and updates the coverage figures. The game is acted on
 * through script lines alone, so the recorded script can replay a failure without the random
 * generator. Choices also depend on the state of the game, such as the buttons visible, and not
 * just on the seed.
 */
#include "apps/driver/Monkey.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

#include "apps/driver/Driver.h"
#include "apps/driver/MatchDump.h"
#include "apps/driver/ScriptCommands.h"
#include "engine/platform/Clock.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "training/Main.h"
#include "training/controls/ButtonReach.h"
#include "training/game/Game.h"

namespace driver {

namespace {

using training::Game;
using training::Main;

constexpr int kCanvasWidth = 640;
constexpr int kCanvasHeight = 960;

std::string line(const char* command, long a, long b) {
    return std::string(command) + " " + std::to_string(a) + " " + std::to_string(b);
}

// The kind of match a player chose: its mode, or which lesson.
std::string matchKind(const Game& game) {
    const std::string mode = game.data.value("mode", std::string("?"));
    if (!game.data.contains("tutorial")) return mode;
    return game.data.value("tutorialStart", 0) < 0 ? "receiving lesson" : "passing lesson";
}

}  // namespace

Monkey::Monkey(Driver& driver, std::uint64_t seed, MonkeyChecks::Bounds bounds)
    : driver_(driver), random_(seed), checks_(bounds) {}

// Both ends are included, and lo must not exceed hi. The standard does not fix the distribution's
// algorithm, so one seed may give different numbers with another standard library.
int Monkey::uniform(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random_);
}

bool Monkey::chance(double p) {
    return std::uniform_real_distribution<double>(0, 1)(random_) < p;
}

// beyond is the share of the canvas added on each side: 0.1 gives x from -64 to 704 and y from -96
// to 1056, while 0 stays on the canvas, edges included.
std::string Monkey::randomPoint(double beyond) {
    const int bx = static_cast<int>(kCanvasWidth * beyond);
    const int by = static_cast<int>(kCanvasHeight * beyond);
    return std::to_string(uniform(-bx, kCanvasWidth + bx)) + " " +
           std::to_string(uniform(-by, kCanvasHeight + by));
}

std::string Monkey::waitLine(int maxMs) {
    return "wait " + std::to_string(uniform(0, maxMs));
}

std::vector<std::string> Monkey::buttonTap() {
    std::vector<training::ButtonReach> pressable;
    for (const auto& b : driver_.visibleButtons(false)) {
        const auto reach = training::ButtonReach::of(*b.button);
        // A surface 11 pixels wide shows a canvas 170000 units tall: beyond what a line names.
        const bool nameable = std::abs(reach.centre.x) < kMaxScriptCoordinate - 10 &&
                              std::abs(reach.centre.y) < kMaxScriptCoordinate - 10;
        if (reach.pressable() && nameable) pressable.push_back(reach);
    }
    // With nothing to press, the event is still a tap, somewhere on the canvas.
    if (pressable.empty()) return {"tap " + randomPoint(0)};
    const auto& r =
        pressable[static_cast<std::size_t>(uniform(0, static_cast<int>(pressable.size()) - 1))];
    // A finger lands near the middle, not on it.
    return {line("tap", std::lround(r.centre.x) + uniform(-8, 8),
                 std::lround(r.centre.y) + uniform(-8, 8))};
}

std::vector<std::string> Monkey::matchMove() {
    const Game* game = Game::_instance;
    if (game == nullptr || game->outPlayers.empty()) return {waitLine(500)};
    if (chance(0.6)) {
        return {"tapFigure " + std::to_string(uniform(0, game->numOutPlayers - 1)), waitLine(1000)};
    }
    // Somewhere on the pitch, around the drill.
    const auto near = [&](float v) {
        // A start point at 320 gives a tap from 20 to 620. The clamp keeps the line within what a
        // script accepts even if the point itself lies far out.
        return std::clamp(std::lround(v) + uniform(-300, 300),
                          -static_cast<long>(kMaxScriptCoordinate),
                          static_cast<long>(kMaxScriptCoordinate));
    };
    return {line("tap", near(game->startPoint.x), near(game->startPoint.y)), waitLine(1000)};
}

std::vector<std::string> Monkey::drag() {
    std::vector<std::string> lines{"down " + randomPoint(0.05)};
    for (int i = uniform(1, 5); i > 0; --i) lines.push_back("move " + randomPoint(0.1));
    lines.push_back("up " + randomPoint(0.05));
    return lines;
}

// Sends one phase by itself, so the game may meet an up or a move with no down before it, or a
// down that is not followed by an up.
std::vector<std::string> Monkey::strayPhase() {
    static const char* const kPhases[] = {"down", "move", "up", "hover"};
    return {std::string(kPhases[uniform(0, 3)]) + " " + randomPoint(0.1)};
}

std::vector<std::string> Monkey::nextEvent() {
    const Game* game = Game::_instance;
    const bool playing = game != nullptr && game->state == training::MatchState::Play;
    if (background_) {
        // Mostly come back soon, as a player does; the rest goes on in the background.
        if (chance(0.5)) {
            background_ = false;
            return {"foreground"};
        }
    }
    // Out of 1000: buttons, match moves, taps anywhere, drags, stray phases, waits, back,
    // keys, background, resizes, restarts.
    const int roll = uniform(0, 999);
    // During play, rolls 0 to 249 tap buttons and 250 to 549 make match moves. Outside play both
    // ranges tap buttons, 55 percent of events.
    if (roll < (playing ? 250 : 450)) return buttonTap();
    if (roll < 550) return playing ? matchMove() : buttonTap();
    if (roll < 640) return {"tap " + randomPoint(0.1)};
    if (roll < 690) return drag();
    if (roll < 730) return strayPhase();
    if (roll < 890) return {waitLine(1500)};
    // Long enough for a decision's clock or a Blitz match to run out.
    if (roll < 900) return {"wait " + std::to_string(uniform(3000, 15000))};
    if (roll < 930) {
        // A back that cannot be pressed is an error, and run treats a script error as a failure of
        // the game, so the button is checked first and the Escape key stands in for it.
        return {driver_.canPress("back") ? "back" : "key Escape"};
    }
    if (roll < 960) {
        static const char* const kKeys[] = {"Enter", "M", "Backspace", "F11", "Escape"};
        return {std::string("key ") + kKeys[uniform(0, 4)]};
    }
    if (roll < 975) return {"background", waitLine(3000), "foreground"};
    if (roll < 980) {
        // Remembers that the game was left in the background, so that later events can choose to
        // bring it back.
        background_ = true;
        return {"background"};
    }
    if (roll < 983) return {"foreground"};
    if (roll < 999) {
        static const int kShapes[][2] = {{640, 960},  {480, 720},  {1080, 1920}, {1920, 1080},
                                         {768, 1024}, {320, 2000}, {1, 1},       {2000, 300}};
        // Half of the resizes use the fixed shapes, extremes such as 1 by 1 included; the others
        // take each side at random from 1 to 3000.
        if (chance(0.5)) {
            const auto& s = kShapes[uniform(0, 7)];
            return {line("resize", s[0], s[1])};
        }
        return {line("resize", uniform(1, 3000), uniform(1, 3000))};
    }
    return {"restart"};
}

// Called after each event that passed its checks. Matches and endings are noticed by comparing
// with the previous call, so a match that starts and is replaced within one event is not counted.
void Monkey::observe() {
    auto* main = Main::_instance;
    if (main == nullptr || main->currentScreen() == nullptr) return;
    coverage_.screens.insert(main->currentScreen()->name());
    const Game* game = Game::_instance;
    if (game == nullptr) {
        lastOver_ = false;
        return;
    }
    const std::string kind = matchKind(*game);
    // A changed number means a new match even if the last one was never seen to end; clearing
    // lastOver_ lets the new match's ending count.
    if (Game::numGames != lastMatchNumber_) {
        lastMatchNumber_ = Game::numGames;
        ++coverage_.matches[kind];
        lastOver_ = false;
    }
    const bool over = game->state == training::MatchState::Over;
    // Counts the change to Over and not the state, so an ending that stays up for several events
    // adds one.
    if (over && !lastOver_) ++coverage_.gameOvers[kind];
    lastOver_ = over;
}

std::optional<Monkey::Failure> Monkey::run(int events) {
    for (int i = 0; i < events; ++i) {
        const double before = driver_.platform().clock().now();
        const auto lines = nextEvent();
        // The marker goes into script_ but not into the text run now. The event's lines are
        // recorded before they run, so the script includes the event that failed.
        script_.push_back("# event " + std::to_string(i));
        std::string text;
        for (const auto& l : lines) {
            script_.push_back(l);
            text += l + "\n";
        }
        std::istringstream in(text);
        std::ostringstream out, err;
        const int status = driver::runScript(driver_, in, out, err);
        Failure failure{i, {}};
        if (status != 0) failure.broken.push_back("the script runner said: " + err.str());
        // The state checks run only if the script succeeded; otherwise the runner's message is the
        // one thing reported.
        if (failure.broken.empty()) failure.broken = checks_.check(driver_);
        if (!failure.broken.empty()) return failure;
        // A restart sets the clock back to 0: count what the new run has had.
        const double after = driver_.platform().clock().now();
        // The clock is in milliseconds. Going from 5000 to 8000 adds 3 seconds; a restart that
        // leaves it at 1200 adds 1.2, and the time before the restart within that event is not
        // counted.
        coverage_.gameSeconds += (after >= before ? after - before : after) / 1000;
        observe();
    }
    return std::nullopt;
}

// Prints the command without writing the script, so the caller must see that the recorded lines
// are at replayPath.
void reportFailure(std::ostream& out, std::uint64_t seed, const Monkey::Failure& failure,
                   const std::string& replayPath) {
    out << "monkey: seed " << seed << ", event " << failure.event << ":\n";
    for (const auto& b : failure.broken) out << "  " << b << "\n";
    out << "replay: tamsinor-headless --seed " << seed << " --script " << replayPath << "\n";
}

}  // namespace driver

/*
 * Turns script text into calls on a ScriptTarget. A table built once pairs each command name with
 * the shape of its arguments, a usage message and an action. For each line, runScript finds the
 * command, has parse check the rest of the line, and only then runs the action, so actions can
 * index and cast their arguments without checking again. Lines take effect as they are read: an
 * error stops the script, but what earlier lines did stays done.
 */
#include "apps/driver/ScriptCommands.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "common/CommandLine.h"

namespace driver {
namespace {

using Arguments = ScriptCommand::Arguments;
using Number = ScriptCommand::Number;
using Result = std::optional<std::string>;

// Limits that keep every number within what the game's types hold: a day of game time, a
// canvas point far beyond any screen, a surface as large as --size allows.
constexpr double kMaxWaitMs = 24 * 60 * 60 * 1000.0;
// 86,400 seconds at 60 steps each make 5,184,000, which an int holds, so the cast in the steps
// action cannot overflow.
constexpr double kMaxSteps = 24 * 60 * 60 * 60.0;
constexpr double kMaxCoordinate = kMaxScriptCoordinate;
// Bounds the number only; whether such a figure exists is for the target to say when the action
// runs.
constexpr double kMaxFigure = 1000;

const Number kCoordinate{-kMaxCoordinate, kMaxCoordinate};

// Fifteen digits keep limits readable in messages: the default of six would print 86400000 as
// 8.64e+07.
std::string decimal(double v) {
    std::ostringstream s;
    s.precision(15);
    s << v;
    return s.str();
}

// Builds the entry for one touch phase. The phase is captured by value because the action outlives
// this call.
ScriptCommand touch(const std::string& name, engine::TouchPhase phase) {
    return {name,
            ScriptCommand::Takes::Numbers,
            {kCoordinate, kCoordinate},
            name + " takes X Y in canvas units",
            [phase](ScriptTarget& t, const Arguments& a, std::ostream&) -> Result {
                t.phase(phase, static_cast<float>(a.numbers[0]), static_cast<float>(a.numbers[1]));
                return std::nullopt;
            }};
}

// Builds an entry for a target method without arguments or result. The calls go through a member
// pointer to a virtual method, so the target's own override runs.
ScriptCommand activation(const std::string& name, void (ScriptTarget::*call)()) {
    return {name,
            ScriptCommand::Takes::Nothing,
            {},
            name + " takes nothing",
            [call](ScriptTarget& t, const Arguments&, std::ostream&) -> Result {
                (t.*call)();
                return std::nullopt;
            }};
}

// An action that reports its own error.
template <class Call>
Result checked(Call call, const std::string& prefix = {}) {
    // Read only when the call returns false, so a target must fill it in before failing; otherwise
    // the report is just the prefix.
    std::string error;
    if (call(&error)) return std::nullopt;
    return prefix + error;
}

std::vector<ScriptCommand> makeCommands() {
    using Takes = ScriptCommand::Takes;
    using engine::TouchPhase;
    const double maxSide = apps::CommandLine::kMaxSide;
    return {
        {"wait",
         Takes::Numbers,
         {{0, kMaxWaitMs}},
         "wait takes a number of milliseconds",
         [](ScriptTarget& t, const Arguments& a, std::ostream&) -> Result {
             // Index 0 exists because parse succeeds only with as many numbers as the entry lists
             // ranges; the other numeric actions rely on the same.
             t.wait(a.numbers[0]);
             return std::nullopt;
         }},
        {"steps",
         Takes::Numbers,
         {{0, kMaxSteps, true}},
         "steps takes a whole number",
         [](ScriptTarget& t, const Arguments& a, std::ostream&) -> Result {
             // The range is marked whole, so the cast drops no fraction.
             t.steps(static_cast<int>(a.numbers[0]));
             return std::nullopt;
         }},
        {"tap",
         Takes::Numbers,
         {kCoordinate, kCoordinate},
         "tap takes X Y in canvas units",
         [](ScriptTarget& t, const Arguments& a, std::ostream&) -> Result {
             t.tap(static_cast<float>(a.numbers[0]), static_cast<float>(a.numbers[1]));
             return std::nullopt;
         }},
        touch("down", TouchPhase::Began),
        touch("move", TouchPhase::Moved),
        touch("up", TouchPhase::Ended),
        touch("hover", TouchPhase::Hover),
        {"press",
         Takes::Text,
         {},
         "press takes the text of a button",
         [](ScriptTarget& t, const Arguments& a, std::ostream&) -> Result {
             return checked([&](std::string* e) { return t.press(a.text, e); });
         }},
        {"back",
         Takes::Anything,
         {},
         "",
         [](ScriptTarget& t, const Arguments&, std::ostream&) -> Result {
             return checked([&](std::string* e) { return t.back(e); });
         }},
        {"settings",
         Takes::Nothing,
         {},
         "settings takes nothing",
         [](ScriptTarget& t, const Arguments&, std::ostream&) -> Result {
             return checked([&](std::string* e) { return t.settings(e); });
         }},
        {"wait-for",
         Takes::Text,
         {},
         "wait-for takes the text of a button, or back",
         [](ScriptTarget& t, const Arguments& a, std::ostream&) -> Result {
             return checked([&](std::string* e) { return t.waitFor(a.text, e); });
         }},
        {"tapFigure",
         Takes::Numbers,
         {{0, kMaxFigure, true}},
         "tapFigure takes N",
         [](ScriptTarget& t, const Arguments& a, std::ostream&) -> Result {
             return checked(
                 [&](std::string* e) { return t.tapFigure(static_cast<int>(a.numbers[0]), e); });
         }},
        {"key",
         Takes::Text,
         {},
         "key takes the name of a key",
         [](ScriptTarget& t, const Arguments& a, std::ostream&) -> Result {
             return checked([&](std::string* e) { return t.key(a.text, e); });
         }},
        activation("background", &ScriptTarget::background),
        activation("foreground", &ScriptTarget::foreground),
        {"resize",
         Takes::Numbers,
         {{1, maxSide}, {1, maxSide}},
         "resize takes W H in pixels",
         [](ScriptTarget& t, const Arguments& a, std::ostream&) -> Result {
             t.resize(static_cast<int>(a.numbers[0]), static_cast<int>(a.numbers[1]));
             return std::nullopt;
         }},
        {"restart",
         Takes::Anything,
         {},
         "",
         [](ScriptTarget& t, const Arguments&, std::ostream&) -> Result {
             if (t.restart()) return std::nullopt;
             // restart gives no reason of its own, so the text is fixed here.
             return "the application did not show a screen after restart";
         }},
        {"dump",
         Takes::Anything,
         {},
         "",
         [](ScriptTarget& t, const Arguments&, std::ostream& out) -> Result {
             // Text from outside (a file name, a damaged save) may not be valid UTF-8.
             out << t.dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                 << std::endl;  // flushed: a program may be reading along
             return std::nullopt;
         }},
        {"screenshot",
         Takes::Text,
         {},
         "screenshot takes a path",
         [](ScriptTarget& t, const Arguments& a, std::ostream&) -> Result {
             return checked([&](std::string* e) { return t.screenshot(a.text, e); },
                            "screenshot: ");
         }},
    };
}

}  // namespace

// On failure error holds the message and nothing is returned; on success error is left untouched.
// It must not be null, since a failure writes through it.
std::optional<Arguments> ScriptCommand::parse(const std::string& rest, std::string* error) const {
    Arguments arguments;
    auto fail = [&](const std::string& message) -> std::optional<Arguments> {
        *error = message;
        return std::nullopt;
    };
    switch (takes) {
        case Takes::Anything:
            // Whatever follows the name is dropped, so "back now" acts as "back".
            return arguments;
        case Takes::Nothing:
            if (!rest.empty()) return fail(usage);
            return arguments;
        case Takes::Text:
            if (rest.empty()) return fail(usage);
            arguments.text = rest;
            return arguments;
        case Takes::Numbers:
            break;
    }
    std::istringstream words(rest);
    for (const Number& n : numbers) {
        double v = 0;
        // Catches a missing word, a word that is not a number and a fraction where a whole number
        // is needed: "steps 2.5" fails because its floor is 2.
        if (!(words >> v) || !std::isfinite(v) || (n.whole && v != std::floor(v))) {
            return fail(usage);
        }
        // Both ends are allowed. A number of the right kind but out of range gets the limits
        // added: "steps -1" gives "steps takes a whole number (0 to 5184000)".
        if (v < n.min || v > n.max) {
            return fail(usage + " (" + decimal(n.min) + " to " + decimal(n.max) + ")");
        }
        arguments.numbers.push_back(v);
    }
    // Anything left over is an error, both a number too many and a tail such as the "ms" in "wait
    // 100ms", where 100 has already been read.
    std::string extra;
    if (words >> extra) return fail(usage);
    return arguments;
}

const std::vector<ScriptCommand>& scriptCommands() {
    // Built on the first call and not changed afterwards, so pointers from findScriptCommand stay
    // valid.
    static const std::vector<ScriptCommand> commands = makeCommands();
    return commands;
}

// Names must match exactly, including case; an unknown one gives null.
const ScriptCommand* findScriptCommand(const std::string& name) {
    for (const auto& c : scriptCommands()) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

int runScript(ScriptTarget& target, std::istream& script, std::ostream& out, std::ostream& err) {
    std::string line;
    int number = 0;
    // Captures the line number by reference, so a message names the line being played at that
    // moment.
    auto fail = [&](const std::string& message) {
        err << "error: line " << number << ": " << message << "\n";
        return 2;
    };
    while (std::getline(script, line)) {
        // Counted before blank lines and comments are skipped, so errors give the line's place in
        // the file.
        ++number;
        std::istringstream words(line);
        std::string name;
        // A successful read gives at least one character, so name[0] exists. Only a # that starts
        // the first word makes a comment.
        if (!(words >> name) || name[0] == '#') continue;
        std::string rest;
        // Blanks before the text are skipped, but inner and trailing ones stay, so a button text
        // of several words arrives whole. With nothing after the name, rest stays empty.
        std::getline(words >> std::ws, rest);
        const ScriptCommand* command = findScriptCommand(name);
        if (command == nullptr) return fail("unknown command \"" + name + "\"");
        std::string error;
        const auto arguments = command->parse(rest, &error);
        if (!arguments) return fail(error);
        if (const auto failed = command->action(target, *arguments, out)) return fail(*failed);
        // Asked after each action that went well, so the stop is tied to the line that led to it
        // and later lines are not played on a stopped game.
        if (const std::string why = target.failure(); !why.empty()) {
            err << "error: the game stopped at line " << number << ": " << why << "\n";
            return 1;
        }
    }
    // The loop ends both at the end of the script and on a read error; only this tells a complete
    // run from one cut short.
    if (script.bad()) {
        err << "error: the script could not be read after line " << number << "\n";
        return 2;
    }
    return 0;
}

}  // namespace driver

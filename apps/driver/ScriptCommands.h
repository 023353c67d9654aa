#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "apps/driver/ScriptTarget.h"

namespace driver {

// The script language of the headless driver: one command per line, its arguments parsed
// and range-checked by the table before anything reaches the game.
struct ScriptCommand {
    // What follows the name on the line.
    enum class Takes {
        Anything,  // ignored
        Nothing,   // must be empty
        Text,      // the rest of the line, not empty
        Numbers,   // exactly numbers.size() numbers, each within its range
    };
    struct Number {
        double min, max;
        bool whole = false;
    };
    struct Arguments {
        std::vector<double> numbers;
        std::string text;
    };
    // The failure of an action, as the line's error; none when it went well.
    using Action = std::function<std::optional<std::string>(ScriptTarget&, const Arguments&,
                                                            std::ostream& out)>;

    std::string name;
    Takes takes = Takes::Anything;
    std::vector<Number> numbers;
    std::string usage;  // the error for arguments that do not fit
    Action action;

    // The arguments of a line's rest, or the error to report.
    std::optional<Arguments> parse(const std::string& rest, std::string* error) const;
};

// The farthest canvas point a script line can name, each way.
constexpr double kMaxScriptCoordinate = 100000;

// Every command, in the order the documentation lists them.
const std::vector<ScriptCommand>& scriptCommands();
const ScriptCommand* findScriptCommand(const std::string& name);

// Runs a script line by line. Returns 0; 2 after printing "error: line N: ..." for a line
// that is not a command, has arguments that do not fit or cannot be carried out, or when the
// script cannot be read; 1 after "error: the game stopped at line N: ..." when the game
// cannot go on.
int runScript(ScriptTarget& target, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace driver

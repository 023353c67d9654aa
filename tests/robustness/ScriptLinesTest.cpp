// Script lines as a hostile tester writes them: numbers past what the game's types hold are
// refused where they are parsed, with the line's number, before anything reaches the game.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/store/TempFolder.h"
#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"

namespace training::testing {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ScriptLines : public AppFixture {};

struct LineCase {
    std::string line;
    // 0 when the line was carried out, 2 when it was refused.
    int status;
    std::string error;  // the whole of stderr
};

TEST_F(ScriptLines, GiveTheOutcomeTheyMust) {
    // These four texts are the part two kinds of refusal share. An argument that cannot be read
    // gives the text alone; one that reads well but lies outside the limits gives it with the
    // range added. So 4e10 milliseconds names the range, while 1e400, which no double holds, does
    // not.
    const std::string wait = "wait takes a number of milliseconds";
    const std::string steps = "steps takes a whole number";
    const std::string resize = "resize takes W H in pixels";
    const std::string tap = "tap takes X Y in canvas units";
    const LineCase cases[] = {
        {"wait 10", 0, ""},
        {"wait 4e10", 2, wait + " (0 to 86400000)"},
        {"wait -1", 2, wait + " (0 to 86400000)"},
        {"wait abc", 2, wait},
        {"wait 1e400", 2, wait},
        {"wait nan", 2, wait},
        {"wait 10 20", 2, wait},
        {"steps 3e9", 2, steps + " (0 to 5184000)"},
        {"steps 1.5", 2, steps},
        {"steps 2", 0, ""},
        {"tapFigure 1e10", 2, "tapFigure takes N (0 to 1000)"},
        {"tapFigure 2", 2, "tapFigure outside a match"},
        {"resize 3e9 3e9", 2, resize + " (1 to 16384)"},
        {"resize 100000 100000", 2, resize + " (1 to 16384)"},
        {"resize 0 5", 2, resize + " (1 to 16384)"},
        {"resize 320", 2, resize},
        {"resize 320 480", 0, ""},
        {"tap 1e39 5", 2, tap + " (-100000 to 100000)"},
        {"tap 5", 2, tap},
        {"tap 5 5 5", 2, tap},
        {"hover 1 -1e30", 2, "hover takes X Y in canvas units (-100000 to 100000)"},
        {"background now", 2, "background takes nothing"},
        {"press", 2, "press takes the text of a button"},
        {"press NO SUCH BUTTON", 2, "no visible, touchable button \"NO SUCH BUTTON\""},
        {"wait-for", 2, "wait-for takes the text of a button, or back"},
        {"key", 2, "key takes the name of a key"},
        {"screenshot", 2, "screenshot takes a path"},
        {"fly 3", 2, "unknown command \"fly\""},
        {"dump", 0, ""},
    };
    // One start serves all the cases, so each line meets the game as the lines before it left it,
    // and a refused line must leave the driver fit for the next.
    ASSERT_TRUE(start());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto r = runScenario(*driver, "# first\n" + c.line + "\n");
        EXPECT_EQ(r.status, c.status);
        // The comparison is for equality, so an extra message fails the case as surely as a
        // missing one.
        EXPECT_EQ(r.errors, c.error.empty() ? "" : "error: line 2: " + c.error + "\n");
    }
}

// The program itself, as a tool runs it: exit status and what it says on stderr.
struct RunCase {
    const char* label;
    std::vector<std::string> args;
    // It is fed to the program in every case, also where the arguments do not ask for standard
    // input.
    std::string script;  // standard input, read with --script -
    int status;
    std::string said;  // stderr holds it
};

TEST(HeadlessProgram, ExitsWithTheStatusItMust) {
    // Made once for all the cases, so the runs share one store file, while the input, output and
    // error files are written anew for each.
    const engine::test::TempFolder folder;
    // A real folder, so that the script's path exists and is wrong only in its kind.
    std::filesystem::create_directory(folder / "a-folder");
    const RunCase cases[] = {
        {"a script that is a folder",
         {"--script", (folder / "a-folder").string()},
         "",
         2,
         "is a folder"},
        {"a size past the limit", {"--size", "100000x100000"}, "", 2, "--size wants"},
        {"no asset folder",
         {"--assets", (folder / "nonexistent").string()},
         "",
         1,
         "nonexistent/sd/fonts/fonts.json: cannot open"},
        {"an unknown command",
         {"--script", "-"},
         "wait 10\nfly\n",
         2,
         "error: line 2: unknown command \"fly\""},
        {"a resize past --size's limit",
         {"--script", "-"},
         "resize 100000 100000\n",
         2,
         "error: line 1: resize takes W H in pixels (1 to 16384)"},
        {"a good script", {"--script", "-"}, "wait 100\ndump\n", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        engine::test::writeFile(folder / "in", c.script);
        // TAMSINOR_HEADLESS is the program's path, which the build must define as a string. Paths
        // and arguments stand in single quotes so that the shell passes spaces through; an
        // argument holding a single quote itself would end the quoting early.
        std::string command =
            std::string(TAMSINOR_HEADLESS) + " --store '" + (folder / "store.json").string() + "'";
        for (const auto& a : c.args) command += " '" + a + "'";
        // Output and errors go to separate files because they are checked apart, and the shell
        // empties both before each run.
        command += " < '" + (folder / "in").string() + "' > '" + (folder / "out").string() +
                   "' 2> '" + (folder / "err").string() + "'";
        // system returns a wait status, not the exit code, so the code has to be taken out with
        // WEXITSTATUS, which means something only if WIFEXITED holds.
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw)) << raw;
        EXPECT_EQ(WEXITSTATUS(raw), c.status);
        const std::string err = engine::test::readFile(folder / "err");
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        // A run that succeeds must also have printed something; for a failed one standard output
        // is not looked at.
        if (c.status == 0) {
            EXPECT_FALSE(engine::test::readFile(folder / "out").empty());
        }
    }
}

}  // namespace
}  // namespace training::testing

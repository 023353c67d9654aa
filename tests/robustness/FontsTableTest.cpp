// Fonts tables as a hostile tester writes them: an entry that is not a plain file name in the
// fonts folder is refused with a warning, and no font ever loads from anywhere else.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/robustness/AssetFolder.h"
#include "tests/training/AppFixture.h"

namespace training::testing {
namespace {

namespace fs = std::filesystem;

class FontsTable : public AppFixture {};

// One fonts.json text with the fonts that must remain and the warnings that must be logged.
struct FontsCase {
    const char* label;
    std::string table;
    std::vector<std::string> registered;  // font names, by name; empty: start-up fails
    std::vector<std::string> warnings;    // a line must hold each
};

// A refused entry costs only itself: with ".." for Verdana Bold, BorisBlackBloxx is still
// registered and the game starts. Start-up fails when no usable font is left, as with an empty
// table, or when the table as a whole is refused.
TEST_F(FontsTable, EntriesGiveTheOutcomeTheyMust) {
    // Added to most tables as the entry that must survive, which shows that its bad neighbour did
    // not spoil the rest.
    const std::string good = "\"BorisBlackBloxx\": \"LeagueSpartan-Black.otf\"";
    // The two oversized tables test different limits. The nested one has 60000 bytes, under the
    // 65536 allowed, so it is refused for its content; the padded one is a valid object and is
    // refused only for its 70000 spaces.
    const FontsCase cases[] = {
        {"the delivered table",
         "{\"Verdana Bold\": \"DejaVuSans-Bold.ttf\", " + good + "}",
         {"BorisBlackBloxx", "Verdana Bold"},
         {}},
        {"an empty file name",
         "{\"Verdana Bold\": \"\", " + good + "}",
         {"BorisBlackBloxx"},
         {"refused \"Verdana Bold\": \"\" is not a file name"}},
        {"the parent folder",
         "{\"Verdana Bold\": \"..\", " + good + "}",
         {"BorisBlackBloxx"},
         {"\"..\" is not a file name"}},
        {"this folder",
         "{\"Verdana Bold\": \".\", " + good + "}",
         {"BorisBlackBloxx"},
         {"\".\" is not a file name"}},
        {"a path up and out",
         "{\"Verdana Bold\": \"../fonts/DejaVuSans-Bold.ttf\", " + good + "}",
         {"BorisBlackBloxx"},
         {"is not a file name"}},
        {"an absolute path",
         "{\"Verdana Bold\": \"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf\", " + good +
             "}",
         {"BorisBlackBloxx"},
         {"is not a file name"}},
        {"a folder inside the fonts folder",
         "{\"Verdana Bold\": \"sub\", " + good + "}",
         {"BorisBlackBloxx"},
         {"\"sub\" is not a file in"}},
        {"a missing file",
         "{\"Verdana Bold\": \"missing.ttf\", " + good + "}",
         {"BorisBlackBloxx"},
         {"\"missing.ttf\" is not a file in"}},
        {"a file that is no font",
         "{\"Verdana Bold\": \"fonts.json\", " + good + "}",
         {"BorisBlackBloxx"},
         {"Verdana Bold not registered"}},
        {"a number for a file",
         "{\"Verdana Bold\": 5, " + good + "}",
         {"BorisBlackBloxx"},
         {"\"Verdana Bold\": its file is not a text"}},
        {"a very long name",
         "{\"" + std::string(5000, 'n') + "\": \"..\", " + good + "}",
         {"BorisBlackBloxx"},
         {"nnnn...\": \"..\" is not a file name"}},
        {"nothing usable",
         "{\"Verdana Bold\": \"..\", \"BorisBlackBloxx\": \"\"}",
         {},
         {"no font could be used"}},
        {"an empty table", "{}", {}, {"no font could be used"}},
        {"nested thirty thousand deep",
         std::string(30000, '[') + std::string(30000, ']'),
         {},
         {"is not a JSON object"}},
        {"larger than a table of fonts can be",
         "{" + good + std::string(70000, ' ') + "}",
         {},
         {"is larger than 65536 bytes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AssetFolder assets;
        // Makes "sub" a real folder, so its case tests an entry that exists but is no file.
        fs::create_directory(assets.fonts() / "sub");
        assets.replace(assets.fonts() / "fonts.json", c.table);
        driver::Driver::Options options;
        options.assets = assets.root().string();
        // A failed start is the expected result of some cases, so the test goes on to check their
        // warnings.
        const bool started = start(options);
        EXPECT_EQ(started, !c.registered.empty()) << driver->failure();
        std::vector<std::string> names;
        for (const auto& [name, path] : driver->platform().fonts()) {
            names.push_back(name);
            // Checked after a failed start as well. Paths compare by their spelling, so a detour
            // such as ../fonts/ fails here even though it ends in the same folder.
            EXPECT_EQ(fs::path(path).parent_path(), assets.fonts()) << path;
        }
        if (started) {
            // The order counts too: registered must list the names as fonts() gives them, sorted
            // by name.
            EXPECT_EQ(names, c.registered);
        }
        // The trace is read in each case, because the reason for a failed start is expected there
        // too.
        const auto trace = driver->dump().at("trace");
        for (const auto& w : c.warnings) {
            // The whole expected text must stand in a single line, but any line will do.
            bool found = false;
            for (const auto& line : trace)
                found |= line.get<std::string>().find(w) != std::string::npos;
            EXPECT_TRUE(found) << w << "\n" << trace.dump(1).substr(0, 3000);
        }
        // Names from the table are shortened before they are logged; the one of 5000 letters would
        // break this bound.
        for (const auto& line : trace) EXPECT_LT(line.get<std::string>().size(), 400u);
        // Drops the driver while the folder it was started on still exists.
        driver.reset();
    }
}

}  // namespace
}  // namespace training::testing

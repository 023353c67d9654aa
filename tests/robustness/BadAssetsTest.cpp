// A missing or broken asset a screen needs stops the game with the file's name instead of
// showing screens with pieces missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/robustness/AssetFolder.h"
#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"

namespace training::testing {
namespace {

namespace fs = std::filesystem;

class BadAssets : public AppFixture {};

// The folder handed to damage is full of links to the build's real assets, so a damage function
// must remove or replace a link and never write through it.
struct AssetCase {
    const char* label;
    std::function<fs::path(const AssetFolder&)> damage;  // returns the root to start with
    // Looked for as a substring of the failure text, so the temporary folder's own path in front
    // of it does not matter.
    std::string named;                                   // what the reason must name
};

TEST_F(BadAssets, StopTheGameWithTheFilesName) {
    const AssetCase cases[] = {
        {"no such folder", [](const AssetFolder& a) { return a.root() / "nonexistent"; },
         "nonexistent/sd/fonts/fonts.json: cannot open"},
        {"an empty folder",
         [](const AssetFolder& a) {
             // Made beside the intact sd folder, which lies outside the root returned here and so
             // cannot be found from it.
             fs::create_directories(a.root() / "empty");
             return a.root() / "empty";
         },
         "empty/sd/fonts/fonts.json: cannot open"},
        {"a zero-length ui.png",
         [](const AssetFolder& a) {
             a.replace(a.sd() / "ui.png", "");
             return a.root();
         },
         "sd/ui.png: empty file"},
        {"a malformed ui.xml",
         [](const AssetFolder& a) {
             // The text breaks off inside the SubTexture tag, so neither element is ever closed.
             a.replace(a.sd() / "ui.xml", "<TextureAtlas imagePath=\"ui.png\"><SubTexture");
             return a.root();
         },
         "sd/ui.xml: malformed XML"},
        {"a folder in place of ui.png",
         [](const AssetFolder& a) {
             // Removes only the link; the name has to be free before a folder can take it.
             fs::remove(a.sd() / "ui.png");
             fs::create_directory(a.sd() / "ui.png");
             return a.root();
         },
         "sd/ui.png: cannot open (is a folder)"},
        {"no pitch picture",
         [](const AssetFolder& a) {
             fs::remove(a.sd() / "field.jpg");
             return a.root();
         },
         "sd/field.jpg: cannot open"},
        {"a truncated image",
         [](const AssetFolder& a) {
             // The explicit length 10 keeps the two zero bytes after the eight-byte PNG signature;
             // without it the string would end at the first zero.
             a.replace(a.sd() / "gameElements.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
             return a.root();
         },
         "sd/gameElements.png: not a readable PNG"},
        {"a fonts table that is not a table",
         [](const AssetFolder& a) {
             // This is valid JSON, an array, so it gets past the parser and fails on its type.
             a.replace(a.fonts() / "fonts.json", "[\"DejaVuSans-Bold.ttf\"]");
             return a.root();
         },
         "fonts.json: is not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new folder for each case, so that damage does not add up.
        AssetFolder assets;
        driver::Driver::Options options;
        options.assets = c.damage(assets).string();
        EXPECT_FALSE(start(options));
        EXPECT_NE(driver->failure().find(c.named), std::string::npos) << driver->failure();
        // The driver goes before assets does at the end of the loop body, so no game outlives its
        // folder.
        driver.reset();
    }
}

TEST_F(BadAssets, ASheetTheMatchNeedsStopsTheScriptWithExitOne) {
    AssetFolder assets;
    assets.replace(assets.sd() / "player11.png", "");
    driver::Driver::Options options;
    options.assets = assets.root().string();
    options.openMode = "3v1";
    // Starting succeeds although player11.png is already empty, because the match's figures load
    // later, while the script waits.
    ASSERT_TRUE(start(options)) << driver->failure();
    // The match batch (twenty figure files, two a step) ends, and fails, within the first wait.
    const auto r = runScenario(*driver, "wait 200\nwait 1000\ndump\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("error: the game stopped at line 1: cannot load"), std::string::npos)
        << r.errors;
    EXPECT_NE(r.errors.find("sd/player11.png: empty file"), std::string::npos) << r.errors;
    // The script stopped at its first line, so the dump on the third never ran.
    EXPECT_TRUE(r.dumps.empty());
}

}  // namespace
}  // namespace training::testing

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/assets/FileGate.h"
#include "tests/training/AppFixture.h"
#include "tests/training/app/ScenarioRunner.h"
#include "training/Assets.h"

namespace training::testing {
namespace {

// Files as the browser brings them, with the figures' sheets held back until let through:
// every batch's request is kept.
class SheetsHeldBack : public engine::FileGate {
  public:
    void prefetch(const std::vector<std::string>& paths) override { batches.push_back(paths); }
    bool ready(const std::string& path) override { return open || !isSheet(path); }
    static bool isSheet(const std::string& path) {
        static const std::regex sheet("(In[1-5]|player[1-5]1)\\.(png|xml)");
        return std::regex_match(std::filesystem::path(path).filename().string(), sheet);
    }
    std::vector<std::vector<std::string>> batches;
    bool open = false;
};

class AssetBatches : public AppFixture {};

// Every menu comes and takes taps with no figure sheet there, the defenders' included; the
// first match asks for all ten and is not built before they are in.
TEST_F(AssetBatches, MenusNeedNoFigureSheetAndAMatchHasThemAllBeforeItsFirstFrame) {
    const auto gate = std::make_shared<SheetsHeldBack>();
    driver::Driver::Options options;
    options.fileGate = gate;
    ASSERT_TRUE(start(options));
    ASSERT_FALSE(gate->batches.empty());
    for (const auto& path : gate->batches.front())
        EXPECT_FALSE(SheetsHeldBack::isSheet(path)) << "in the menu batch: " << path;

    // The how-to-play pages, every entry of the start menu and back, the lessons' list, the
    // mode selection.
    auto r = runScenario(*driver,
                         "wait-for back\ntap 320 520\nwait 1200\ntap 320 520\nwait 1200\n"
                         "back\nwait-for MISSIONS\npress MISSIONS\nwait-for back\nback\n"
                         "wait-for TRAINING\npress TRAINING\nwait-for PASSING\nback\n"
                         "wait-for PROGRESS\npress PROGRESS\nwait-for back\nback\n"
                         "wait-for HOW TO PLAY\npress HOW TO PLAY\nwait-for back\nback\n"
                         "wait-for PLAY\npress PLAY\nwait-for 5v2 Beginner\ndump\n"
                         "press 5v2 Beginner\nwait 3000\ndump\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_EQ(r.dumps.size(), 2u);
    EXPECT_EQ(r.dumps[0].at("screen"), "ModeSelection");
    EXPECT_TRUE(driver->failure().empty()) << driver->failure();

    // The match asked for the ten sheets in one batch, and waits for them.
    ASSERT_GE(gate->batches.size(), 2u);
    int sheets = 0;
    for (const auto& path : gate->batches.back()) sheets += SheetsHeldBack::isSheet(path);
    EXPECT_EQ(sheets, 20);  // an image and a description each
    EXPECT_EQ(r.dumps[1].at("screen"), "Game");
    EXPECT_TRUE(r.dumps[1].at("loading"));
    EXPECT_TRUE(r.dumps[1].at("match").is_null() || r.dumps[1].at("match").at("inPlayers").empty());

    gate->open = true;
    for (int step = 0; step < 600; ++step) {
        driver->steps(1);
        const auto d = driver->dump();
        if (d.at("match").is_null() || d.at("match").at("inPlayers").empty()) continue;
        // The first step with a match: both defenders, every sheet there.
        EXPECT_FALSE(d.at("loading"));
        EXPECT_EQ(d.at("match").at("inPlayers").size(), 2u);
        ASSERT_EQ(Assets::playerAtlases.size(), 11u);
        for (int n = 1; n <= 10; ++n) {
            ASSERT_NE(Assets::playerAtlases[n], nullptr) << n;
            EXPECT_GT(Assets::playerAtlases[n]->numFrames(), 0u) << n;
        }
        return;
    }
    FAIL() << "no match was built after the sheets came";
}

}  // namespace
}  // namespace training::testing

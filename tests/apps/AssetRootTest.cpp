/*
 * Checks the order in which an asset folder is chosen: a given one first, then an install or a
 * folder carried with the program, and the build's own last. The fixture's tests each build a
 * small tree under the temporary folder and pass its paths in, so the result does not depend on
 * where the tests run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/AssetRoot.h"
#include "engine/platform/Log.h"

namespace apps {
namespace {

namespace fs = std::filesystem;

// A scratch tree with the folders a test names, each given an sd/ when it holds assets.
class AssetFolders : public ::testing::Test {
  protected:
    void SetUp() override {
        // Named after the running test, so tests of this fixture running side by side do not
        // delete each other's folders.
        root_ = fs::temp_directory_path() /
                ("tamsinor-asset-root-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Folders left by an interrupted run could hold an sd/ and change which one is chosen.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Creates the sd/ that marks a folder as holding assets, but returns the folder above it,
    // which is what the chooser should answer.
    fs::path holding(const std::string& relative) const {
        fs::create_directories(root_ / relative / "sd");
        return root_ / relative;
    }
    // Creates a folder without sd/, for places that must exist but not count as assets.
    fs::path folder(const std::string& relative) const {
        fs::create_directories(root_ / relative);
        return root_ / relative;
    }

    fs::path root_;
};

TEST_F(AssetFolders, AnInstallIsFoundFromItsProgramWhereverItWasMoved) {
    // Present in every case, so a case that expects another folder also shows it winning over the
    // build's.
    const auto build = holding("build/assets").string();
    struct Case {
        const char* what;
        std::vector<const char*> holding;  // folders with sd/
        const char* programDir;
        const char* expected;  // relative to the scratch tree
    } cases[] = {
        {"an install under /usr", {"usr/share/tamsinor"}, "usr/bin", "usr/share/tamsinor"},
        {"the same install moved elsewhere",
         {"moved/share/tamsinor"},
         "moved/bin",
         "moved/share/tamsinor"},
        {"an install wins over the build's assets",
         {"opt/share/tamsinor"},
         "opt/bin",
         "opt/share/tamsinor"},
        {"a folder carried with the program", {"portable/assets"}, "portable", "portable/assets"},
        {"the build folder itself", {}, "build/apps", "build/assets"},
        {"a share folder without sd/ is no install", {}, "broken/bin", "build/assets"},
    };
    // The tree grows from case to case, so each case keeps to a top folder of its own, such as
    // usr, moved or opt.
    for (const auto& c : cases) {
        for (const char* h : c.holding) holding(h);
        // Matters to the last case alone, whose program lies in broken/bin: the share folder is
        // there but has no sd/.
        folder("broken/share/tamsinor");
        const auto found = chooseAssetRoot("", folder(c.programDir), build);
        EXPECT_EQ(fs::path(found), root_ / c.expected) << c.what;
    }
}

TEST_F(AssetFolders, AGivenFolderIsTakenAsItIs) {
    holding("usr/share/tamsinor");
    // Both an install and build assets are available here, yet the given path comes back
    // unchanged.
    EXPECT_EQ(chooseAssetRoot("/some/where", folder("usr/bin"), holding("build").string()),
              "/some/where");
}

TEST_F(AssetFolders, NoAssetsAnywhereIsWarnedWithTheFoldersLookedAt) {
    std::vector<std::string> lines;
    engine::Log::setSink([&](const std::string& line) { lines.push_back(line); });
    const auto build = (root_ / "build/assets").string();
    const auto found = chooseAssetRoot("", folder("lost/bin"), build);
    // The sink refers to the local lines, so it is removed before any assertion can leave the test
    // early.
    engine::Log::setSink(nullptr);
    // The build path is returned although nothing exists there, so the caller gets a path along
    // with the warning.
    EXPECT_EQ(found, build);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("No game assets"), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find((root_ / "lost/share/tamsinor").string()), std::string::npos)
        << lines.back();
    EXPECT_NE(lines.back().find(build), std::string::npos) << lines.back();
}

TEST(AssetRoot, TheRunningTestFindsItsOwnFolder) {
    // The test program has neither an install nor assets beside it: the build's folder.
    EXPECT_EQ(findAssetRoot("", nullptr, "/nowhere/assets"), "/nowhere/assets");
}

}  // namespace
}  // namespace apps

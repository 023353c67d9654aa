/*
 * Runs the asset generator as a separate process, checking that its output is reproducible and
 * that it fails without a target folder. Two runs fill separate temporary folders, whose files are
 * then compared by relative path and content.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "tests/engine/store/TempFolder.h"

namespace assets::test {
namespace {

namespace fs = std::filesystem;
using engine::test::readFile;
using engine::test::TempFolder;

// Every file under dir by its relative path, with its bytes.
std::map<std::string, std::string> contents(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = readFile(e.path());
    return files;
}

bool generate(const fs::path& dir) {
    // The quotes keep paths with spaces in one piece.
    const std::string command =
        std::string("\"") + TAMSINOR_ASSETS_GENERATOR + "\" \"" + dir.string() + "\" 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

TEST(GeneratorOutput, TwoRunsWriteTheSameBytes) {
    TempFolder first, second;
    ASSERT_TRUE(generate(first.path()));
    ASSERT_TRUE(generate(second.path()));
    const auto a = contents(first.path()), b = contents(second.path());
    // Two empty folders would otherwise compare as equal.
    ASSERT_FALSE(a.empty());
    // With equal counts, finding each name of the first run in the second proves both sets of
    // names the same.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        const auto it = b.find(name);
        ASSERT_NE(it, b.end()) << name << " only in the first run";
        // Comparing inside EXPECT_TRUE keeps the raw file bytes out of the failure message.
        EXPECT_TRUE(bytes == it->second) << name << " differs between runs";
    }
}

TEST(GeneratorOutput, RefusesToRunWithoutAFolder) {
    const std::string command = std::string("\"") + TAMSINOR_ASSETS_GENERATOR + "\" 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace assets::test

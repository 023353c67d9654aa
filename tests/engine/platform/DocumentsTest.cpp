/*
 * Checks where an exported file goes and how it is written. The name check and the user-dirs
 * parser are tested with tables of text, without touching the disk. The folder choice and the
 * write work in a temporary folder, with the environment pointed at it, so the user's real home
 * plays no part.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/Documents.h"
#include "tests/engine/platform/Environment.h"
#include "tests/engine/store/TempFolder.h"

namespace engine::documents {
namespace {

namespace fs = std::filesystem;

// The length limit is tested on both sides: 128 characters pass, 129 do not. The name with a null
// byte is given its length, 8, since it would otherwise end at "nul".
TEST(Documents, OnlyPlainNamesAreJoinedToAFolder) {
    const struct {
        std::string name;
        bool plain;
    } cases[] = {
        {"tamsinor-history-20240601-100000.csv", true},
        {"a_b.1", true},
        {"", false},
        {".hidden", false},
        {"..", false},
        {"../escape.csv", false},
        {"sub/file.csv", false},
        {"/etc/passwd", false},
        {"with space.csv", false},
        {"semi;colon", false},
        {std::string("nul\0byte", 8), false},
        {std::string(128, 'a'), true},
        {std::string(129, 'a'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(isPlainFileName(c.name), c.plain) << c.name;
}

// Home is passed in, so "$HOME/Documents" gives /home/coach/Documents, and a bare "$HOME" gives
// home itself. Indented lines count and commented ones do not. A relative path, another variable,
// an escaped quote or a missing end quote gives no folder rather than a guess.
TEST(Documents, TheUserDirsFileNamesTheDocumentsFolder) {
    const fs::path home = "/home/coach";
    const struct {
        const char* text;
        std::optional<fs::path> folder;
    } cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", home / "Documents"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         home / "Dokumente"},
        {"XDG_DOCUMENTS_DIR=\"/srv/papers\"", fs::path("/srv/papers")},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"", home},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"", home},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", std::nullopt},
        {"", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"relative/path\"", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$HOME/$OTHER\"", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$HOME/a\\\"b\"", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$HOME/unterminated", std::nullopt},
        {"#XDG_DOCUMENTS_DIR=\"$HOME/Commented\"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(xdgDocumentsFolder(c.text, home), c.folder) << c.text;
}

// The steps build on each other: each adds a folder or file to what the earlier ones left.
TEST(Documents, ADesktopSavesInTheDocumentsFolderWhenItIsThereElseAtHome) {
    test::TempFolder home;
    // Declared after the folder, so the variables are put back before the folder object is
    // destroyed.
    test::Environment env;
    env.set("HOME", home.path().string());
    // Redirected as well, so that the machine's own user-dirs file is not read.
    env.set("XDG_CONFIG_HOME", (home / "config").string());
    fs::create_directories(home / "config");

    EXPECT_EQ(desktopFolder(), home.path()) << "no user-dirs file, no ~/Documents";
    fs::create_directories(home / "Documents");
    EXPECT_EQ(desktopFolder(), home / "Documents") << "the default name";

    // Documents exists by now, yet the result is home: a named folder that is missing does not
    // fall back to the default name.
    test::writeFile(home / "config" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n");
    EXPECT_EQ(desktopFolder(), home.path()) << "the folder named is not there";
    fs::create_directories(home / "Papiers");
    EXPECT_EQ(desktopFolder(), home / "Papiers");

    env.set("HOME", "not/absolute");
    EXPECT_EQ(desktopFolder(), std::nullopt);
}

TEST(Documents, AWriteLeavesTheWholeFileOrNone) {
    test::TempFolder folder;
    const std::string text = "kind,mode\r\nmatch,5v2\r\n";
    const FileExport done = write(folder.path(), "history.csv", text);
    ASSERT_TRUE(done.ok) << done.error;
    EXPECT_EQ(done.where, (folder / "history.csv").string());
    EXPECT_EQ(test::readFile(folder / "history.csv"), text);
    // The distance between the two iterators is the number of entries in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
        << "no temporary file left";

    // An existing file of the same name is replaced, not kept or added to.
    const FileExport again = write(folder.path(), "history.csv", "newer");
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(test::readFile(folder / "history.csv"), "newer");

    const FileExport missing = write(folder / "gone", "history.csv", text);
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find((folder / "gone").string()), std::string::npos) << missing.error;

    const FileExport escaping = write(folder.path(), "../outside.csv", text);
    EXPECT_FALSE(escaping.ok);
    EXPECT_NE(escaping.error.find("not a plain file name"), std::string::npos) << escaping.error;
    // The refusal must come before anything is written above the folder.
    EXPECT_FALSE(fs::exists(folder.path().parent_path() / "outside.csv"));
}

}  // namespace
}  // namespace engine::documents

#pragma once

#include <filesystem>
#include <string>

#include "tests/engine/store/TempFolder.h"

namespace training::testing {

// A copy of the build's asset folder made of links to its files, in which a test replaces
// the files it wants damaged.
class AssetFolder {
  public:
    AssetFolder() {
        namespace fs = std::filesystem;
        const fs::path from = fs::path(TAMSINOR_TEST_ASSETS) / "sd";
        fs::create_directories(root() / "sd" / "fonts");
        for (const auto& entry : fs::directory_iterator(from)) {
            if (entry.path().filename() == "fonts") continue;
            fs::create_symlink(entry.path(), root() / "sd" / entry.path().filename());
        }
        for (const auto& entry : fs::directory_iterator(from / "fonts")) {
            fs::create_symlink(entry.path(), fonts() / entry.path().filename());
        }
    }

    std::filesystem::path root() const { return folder_.path(); }
    std::filesystem::path sd() const { return root() / "sd"; }
    std::filesystem::path fonts() const { return sd() / "fonts"; }

    // Puts bytes where a delivered file was.
    void replace(const std::filesystem::path& path, const std::string& bytes) const {
        std::filesystem::remove(path);
        engine::test::writeFile(path, bytes);
    }

  private:
    engine::test::TempFolder folder_;
};

}  // namespace training::testing

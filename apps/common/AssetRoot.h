#pragma once

#include <filesystem>
#include <string>

namespace apps {

// Where a program finds its assets (the folder holding sd/), first match wins:
// - the folder given on its command line, as it is;
// - share/tamsinor beside the program's bin/ folder: an installed copy, wherever the
//   install was put or moved to;
// - assets/ beside the program: a copy carried around as one folder;
// - the build's generated assets: running from the build folder.
// With none of them holding sd/, a warning names where it looked and the build's folder is
// returned, so the game's own messages about missing files follow.
std::string chooseAssetRoot(const std::string& given, const std::filesystem::path& programDir,
                            const std::string& buildAssets);

// The same for the running program, from its own file (/proc/self/exe; argv0 elsewhere).
std::string findAssetRoot(const std::string& given, const char* argv0,
                          const std::string& buildAssets);

}  // namespace apps

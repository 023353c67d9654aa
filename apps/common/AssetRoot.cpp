/*
 * Picks the folder that assets are loaded from. findAssetRoot turns the running executable into a
 * directory, and chooseAssetRoot tries its candidates in order and keeps the first that holds an
 * sd directory.
 */
#include "common/AssetRoot.h"

#include <system_error>
#include <vector>

#include "engine/platform/Log.h"

namespace apps {
namespace {

bool holdsAssets(const std::filesystem::path& root) {
    std::error_code ec;
    // An empty root is refused first, since joined with sd it would test a folder of the current
    // directory. The error_code form makes an unreadable path false instead of throwing.
    return !root.empty() && std::filesystem::is_directory(root / "sd", ec);
}

std::filesystem::path programDirectory(const char* argv0) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    // A bare name holds no folder to work from; the empty result makes chooseAssetRoot skip both
    // program-relative candidates.
    if (argv0 == nullptr || std::string(argv0).find('/') == std::string::npos) return {};
    const auto absolute = std::filesystem::absolute(argv0, ec);
    return ec ? std::filesystem::path() : absolute.parent_path();
}

}  // namespace

std::string chooseAssetRoot(const std::string& given, const std::filesystem::path& programDir,
                            const std::string& buildAssets) {
    if (!given.empty()) return given;
    std::vector<std::filesystem::path> candidates;
    if (!programDir.empty()) {
        // Worked out on the text alone: /opt/x/bin gives /opt/x/share/tamsinor.
        candidates.push_back((programDir / ".." / "share" / "tamsinor").lexically_normal());
        candidates.push_back(programDir / "assets");
    }
    candidates.emplace_back(buildAssets);
    std::string looked;
    for (const auto& candidate : candidates) {
        if (holdsAssets(candidate)) {
            engine::Log::trace("Assets in " + candidate.string());
            return candidate.string();
        }
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    engine::Log::warning("No game assets (a folder with sd/) in " + looked);
    return buildAssets;
}

std::string findAssetRoot(const std::string& given, const char* argv0,
                          const std::string& buildAssets) {
    return chooseAssetRoot(given, programDirectory(argv0), buildAssets);
}

}  // namespace apps

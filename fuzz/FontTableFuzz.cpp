// The fonts' table: whatever it names, every entry taken is a regular file directly inside
// the fonts folder, so no font can load from anywhere else.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/FontTable.h"

namespace {

namespace fs = std::filesystem;

// sd/fonts with two files and a folder, beside a file outside it.
const fs::path& folder() {
    static const fs::path made = [] {
        const fs::path root =
            fs::temp_directory_path() / ("tamsinor-fuzz-fonts-" + std::to_string(::getpid()));
        fs::create_directories(root / "sd" / "fonts" / "sub");
        for (const char* name : {"sd/fonts/a.ttf", "sd/fonts/b.otf", "sd/outside.ttf"}) {
            std::ofstream(root / name) << "font";
        }
        static const fs::path removed = root;
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(removed, ec);
        });
        return root / "sd" / "fonts";
    }();
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto read = engine::FontTable::parse(text, folder().string(), &error);
    if (!read) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const auto& e : read->entries) {
        const fs::path path(e.path);
        if (path.parent_path() != folder() || !fs::is_regular_file(path)) std::abort();
        if (fs::weakly_canonical(path).parent_path() != fs::weakly_canonical(folder()))
            std::abort();
    }
    for (const auto& why : read->refused) {
        if (why.size() > 400) std::abort();
    }
    return 0;
}

// An atlas description: parsing ends with entries or a reason, and every entry kept has
// finite sizes within what a texture can hold.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/assets/AtlasDescription.h"

namespace {

bool sane(float v) {
    return std::isfinite(v) && std::fabs(v) <= 65536;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto d = engine::AtlasDescription::parse(xml, &error);
    if (!d) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const auto& e : d->entries) {
        const auto& r = e.region;
        if (e.name.empty() || !sane(r.x) || !sane(r.y) || !(r.width > 0) || !(r.height > 0) ||
            !sane(r.width) || !sane(r.height)) {
            std::abort();
        }
        if (e.frame && (!sane(e.frame->x) || !sane(e.frame->y) || !sane(e.frame->width) ||
                        !sane(e.frame->height))) {
            std::abort();
        }
    }
    return 0;
}

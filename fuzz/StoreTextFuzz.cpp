// The saved store's text: whatever it holds, parsing ends with values or a reason, every
// message stays short, and the values written back read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/StoreText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::StoreText;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto parsed = StoreText::parse(text, &problem);
    if (!parsed) {
        if (problem.empty() || problem.size() > 200) std::abort();
        return 0;
    }
    for (const auto& why : parsed->dropped) {
        if (why.size() > 200) std::abort();
    }
    const std::string written = StoreText::format(parsed->values);
    if (written.size() > StoreText::kMaxBytes) return 0;  // only a store near the limit
    const auto again = StoreText::parse(written, &problem);
    if (!again || !again->dropped.empty() || again->values != parsed->values) std::abort();
    return 0;
}

// The saved store's text: whatever it holds, parsing ends with values or a reason, every
// message stays short, and the values written back read back the same, with and without
// keys that hold documents.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/StoreText.h"

namespace {

void check(const std::string& text, const engine::DocumentKeys& keys) {
    using engine::StoreText;
    std::string problem;
    const auto parsed = StoreText::parse(text, &problem, keys);
    if (!parsed) {
        if (problem.empty() || problem.size() > 200) std::abort();
        return;
    }
    for (const auto& why : parsed->dropped) {
        if (why.size() > 200) std::abort();
    }
    const std::string written = StoreText::format(parsed->values, parsed->documents);
    if (written.size() > StoreText::kMaxBytes) return;  // only a store near the limit
    const auto again = StoreText::parse(written, &problem, keys);
    if (!again || !again->dropped.empty() || again->values != parsed->values ||
        again->documents != parsed->documents) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    check(text, {});
    check(text, {"history", "historyDamaged"});
    return 0;
}

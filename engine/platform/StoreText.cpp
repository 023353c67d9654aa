#include "engine/platform/StoreText.h"

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/platform/ShortText.h"

namespace engine {
namespace {

// The deepest nesting of arrays and objects, read without parsing, so that a hostile text
// never reaches a recursive step of the parser or of the messages.
int nestingDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::string quotedValue(const nlohmann::json& value) {
    // The value is at most kMaxDepth deep and kMaxBytes long, so writing it out is bounded.
    return shortText(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace

std::optional<StoreText::Parsed> StoreText::parse(const std::string& text, std::string* problem,
                                                  const DocumentKeys& documentKeys) {
    auto fail = [problem](std::string what) -> std::optional<Parsed> {
        if (problem != nullptr) *problem = std::move(what);
        return std::nullopt;
    };
    if (text.size() > kMaxBytes) {
        return fail("is " + std::to_string(text.size()) + " bytes, more than the " +
                    std::to_string(kMaxBytes) + " a store may hold");
    }
    if (nestingDepth(text) > kMaxDepth) {
        return fail("nests deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return fail("is not valid JSON");
    if (!json.is_object()) return fail("is not a JSON object");
    Parsed parsed;
    for (const auto& [key, value] : json.items()) {
        if (documentKeys.contains(key)) {
            parsed.documents[key] = value;
            continue;
        }
        // The parser turns integers beyond 64 bits into floating point.
        const bool tooLarge =
            (value.is_number_unsigned() &&
             value.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX)) ||
            (value.is_number_float() && std::fabs(value.get<double>()) >= 0x1p63);
        const std::string name = "value of '" + shortText(key) + "'";
        if (tooLarge) {
            parsed.dropped.push_back(name + " is out of range: " + quotedValue(value));
        } else if (!value.is_number_integer()) {
            parsed.dropped.push_back(name + " is not a whole number: " + quotedValue(value));
        } else {
            parsed.values[key] = value.get<long long>();
        }
    }
    return parsed;
}

std::string StoreText::format(const Values& values, const Documents& documents) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values) json[key] = value;
    for (const auto& [key, value] : documents) json[key] = value;
    // A text a document holds came through the parser or from the game, so it is UTF-8; the
    // replacement only keeps a mistake from throwing.
    constexpr auto kReplace = nlohmann::json::error_handler_t::replace;
    std::string text = json.dump(2, ' ', false, kReplace) + "\n";
    if (text.size() > kMaxBytes) text = json.dump(-1, ' ', false, kReplace) + "\n";
    return text;
}

std::size_t StoreText::entryBytes(const std::string& key, long long value) {
    return nlohmann::json(key).dump().size() + 1 + std::to_string(value).size() + 1;
}

std::size_t StoreText::entryBytes(const std::string& key, const nlohmann::json& value) {
    return nlohmann::json(key).dump().size() + 1 +
           value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).size() + 1;
}

}  // namespace engine

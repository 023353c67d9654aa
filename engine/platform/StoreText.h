#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Store.h"

namespace engine {

// The text form a persistent store keeps its values in: one JSON object of key -> whole
// number, and key -> any JSON value for the keys named as documents. Shared by the file store
// (desktop) and the localStorage store (browser).
class StoreText {
  public:
    using Values = std::map<std::string, long long>;
    using Documents = std::map<std::string, nlohmann::json>;

    // A store text holds at most this much; a larger one is not even parsed.
    static constexpr std::size_t kMaxBytes = 1 << 20;
    // Deeper nesting than this is rejected before parsing (a store is one level deep).
    static constexpr int kMaxDepth = 64;

    struct Parsed {
        Values values;
        Documents documents;  // the value of each document key present, as it was
        // The entries left out because their value is not a whole number of 64 bits, each as
        // "value of 'KEY' is not a whole number: VALUE" with key and value cut short.
        std::vector<std::string> dropped;
    };

    // The values of a text; none when it is not such an object at all, with what is wrong in
    // problem ("is not valid JSON", "is 2000000 bytes, ..."). An entry whose value is wrong
    // is left out alone and named in dropped; under a document key every value is right.
    static std::optional<Parsed> parse(const std::string& text, std::string* problem,
                                       const DocumentKeys& documentKeys = {});
    // Indented, or compact when the indented text would pass kMaxBytes.
    static std::string format(const Values& values, const Documents& documents = {});
    // What one entry adds to the compact text: "KEY":VALUE and its comma.
    static std::size_t entryBytes(const std::string& key, long long value);
    static std::size_t entryBytes(const std::string& key, const nlohmann::json& value);
};

}  // namespace engine

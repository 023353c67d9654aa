#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

// The text form a persistent store keeps its values in: one JSON object of key -> whole
// number. Shared by the file store (desktop) and the localStorage store (browser).
class StoreText {
  public:
    using Values = std::map<std::string, long long>;

    // The values of a text; none when it is not such an object, with what is wrong in
    // problem ("is not valid JSON", "value of 'runs' is not a whole number: ...").
    static std::optional<Values> parse(const std::string& text, std::string* problem);
    static std::string format(const Values& values);
};

}  // namespace engine

#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

// A named key-value store of whole numbers that survives a restart. Values live in memory;
// flush() writes all of them to the device at once.
class Store {
  public:
    virtual ~Store() = default;

    virtual std::optional<long long> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, long long value) = 0;
    virtual std::map<std::string, long long> all() const = 0;
    // Empties the values in memory; the device keeps its copy until the next flush.
    virtual void clear() = 0;
    // Writes every value now. False when the write failed; the values stay in memory and
    // the next flush writes them all again.
    virtual bool flush() = 0;
};

}  // namespace engine

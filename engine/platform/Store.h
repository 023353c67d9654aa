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
    virtual void erase(const std::string& key) = 0;
    virtual std::map<std::string, long long> all() const = 0;
    // Empties the values in memory; the device keeps its copy until the next flush.
    virtual void clear() = 0;
    // Writes every value now. False when the write failed; the values stay in memory and
    // the next flush writes them all again.
    virtual bool flush() = 0;

    // The value of a key when it is present and within [min, max]. A value outside is bad
    // data: it is logged with its key, dropped from memory (so it is never written back) and
    // the device's copy is kept aside as it is; the caller then goes on with its default.
    std::optional<long long> getWithin(const std::string& key, long long min, long long max);

    // Something in the values is wrong (why says what): logged, and a store on a device keeps
    // a copy of what the device holds now where no flush overwrites it, then writes the values
    // it kept.
    virtual void keepAside(const std::string& why);
};

}  // namespace engine

#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

namespace engine {

// The keys of a store that hold a JSON value of any kind (a list of records, say) instead of
// a whole number. Named when the store is opened, so reading the device knows them; the
// owner checks what such a value holds.
using DocumentKeys = std::set<std::string>;

// A named key-value store that survives a restart: whole numbers, and JSON values under the
// keys named as documents. One key holds one of the two. Values live in memory; flush()
// writes all of them to the device at once.
class Store {
  public:
    virtual ~Store() = default;

    virtual std::optional<long long> get(const std::string& key) const = 0;
    // Also replaces a document under the key.
    virtual void set(const std::string& key, long long value) = 0;
    // Removes the key, whatever it holds.
    virtual void erase(const std::string& key) = 0;
    // The whole numbers.
    virtual std::map<std::string, long long> all() const = 0;
    // Empties the values in memory; the device keeps its copy until the next flush.
    virtual void clear() = 0;
    // Writes every value, now or (a store that writes in the background) soon. False when a
    // write is known to have failed; the values stay in memory and the next flush writes them
    // all again.
    virtual bool flush() = 0;
    // Returns once every value flushed so far is on the device or its write has failed (then
    // logged; when it was the newest write, the next flush returns false). Whoever reads the
    // device's copy calls it first. A store that writes as it flushes has nothing to wait for.
    virtual void waitForWrites() {}

    // The JSON value under a key; none when the key holds none.
    virtual std::optional<nlohmann::json> document(const std::string& key) const = 0;
    // Also replaces a whole number under the key.
    virtual void setDocument(const std::string& key, nlohmann::json value) = 0;
    virtual std::map<std::string, nlohmann::json> documents() const = 0;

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

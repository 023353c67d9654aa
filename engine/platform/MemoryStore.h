#pragma once

#include "engine/platform/Store.h"

namespace engine {

// A store that lives only in memory: for tests, and the in-memory half of the file store.
class MemoryStore : public Store {
  public:
    std::optional<long long> get(const std::string& key) const override;
    void set(const std::string& key, long long value) override;
    void erase(const std::string& key) override { values_.erase(key); }
    std::map<std::string, long long> all() const override { return values_; }
    void clear() override { values_.clear(); }
    bool flush() override { return true; }

  protected:
    void replaceAll(std::map<std::string, long long> values) { values_ = std::move(values); }

  private:
    std::map<std::string, long long> values_;
};

}  // namespace engine

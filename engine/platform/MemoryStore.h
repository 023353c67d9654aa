#pragma once

#include "engine/platform/Store.h"

namespace engine {

// A store that lives only in memory: for tests, and the in-memory half of the file store.
class MemoryStore : public Store {
  public:
    std::optional<long long> get(const std::string& key) const override;
    void set(const std::string& key, long long value) override;
    void erase(const std::string& key) override;
    std::map<std::string, long long> all() const override { return values_; }
    void clear() override;
    bool flush() override { return true; }

    std::optional<nlohmann::json> document(const std::string& key) const override;
    void setDocument(const std::string& key, nlohmann::json value) override;
    std::map<std::string, nlohmann::json> documents() const override { return documents_; }

  protected:
    void replaceAll(std::map<std::string, long long> values,
                    std::map<std::string, nlohmann::json> documents = {});

  private:
    std::map<std::string, long long> values_;
    std::map<std::string, nlohmann::json> documents_;
};

}  // namespace engine

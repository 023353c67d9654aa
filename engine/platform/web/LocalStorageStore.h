#pragma once

#include <optional>
#include <string>

#include "engine/platform/MemoryStore.h"

namespace engine {

// A store kept in the page's localStorage under its name, in the same JSON text as the
// desktop's file store. A damaged text is logged and kept aside under NAME.damaged, and the
// store starts empty; a text good but for a few values keeps the others and is kept aside too.
// Storage that is blocked (privacy settings) or full is logged at each failed flush; the values
// stay in memory, so play goes on and a later flush may succeed.
class LocalStorageStore : public MemoryStore {
  public:
    explicit LocalStorageStore(std::string name, DocumentKeys documentKeys = {});

    bool flush() override;
    void keepAside(const std::string& why) override;
    const std::string& name() const { return name_; }

    // The text under a key: none when there is none or the storage cannot be read (then
    // error says why).
    static std::optional<std::string> read(const std::string& key, std::string* error);
    // False, with the browser's reason in error, when the storage refused the write.
    static bool write(const std::string& key, const std::string& text, std::string* error);

  private:
    void keepText(const std::string& text);

    std::string name_;
};

}  // namespace engine

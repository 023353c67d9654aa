#pragma once

#include <filesystem>

#include "engine/platform/MemoryStore.h"

namespace engine {

// A store kept in a JSON file (an object of key -> integer, and key -> any JSON value for
// the document keys it is opened with).
//
// Writes go to PATH.tmp, are synced, then the current PATH becomes PATH.bak and PATH.tmp is
// renamed over PATH, so a crash at any point leaves either PATH or PATH.bak intact. On open,
// a damaged or unreadable PATH (not JSON, not an object, larger than StoreText::kMaxBytes,
// nested too deep) is moved aside to PATH.damaged-N (never overwritten) and PATH.bak is used
// instead; with no good backup the store starts empty. A file that is good but for a few
// values keeps the others: those values are left out and logged, a copy of the file is kept
// as PATH.damaged-N, and the values kept are written back at once. A leftover PATH.tmp is an
// unfinished write and is discarded. Every problem is logged as a warning.
class FileStore : public MemoryStore {
  public:
    explicit FileStore(std::filesystem::path path, DocumentKeys documentKeys = {});

    bool flush() override;
    void keepAside(const std::string& why) override;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    DocumentKeys documentKeys_;
    bool keptAside_ = false;
};

}  // namespace engine

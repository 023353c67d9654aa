#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/MemoryStore.h"

namespace engine {

class BackgroundWriter;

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
//
// Writing::Background takes the disk off the caller (the game's step): flush() makes the text
// of the values as they are and hands it to a writer thread (BackgroundWriter), which writes
// the newest text it has, as above. A failed write is logged on the caller's thread at the
// next flush or waitForWrites(), and that flush returns false; since every flush hands over
// every value, the next one is the retry. Closing the store waits for the write under way.
// One store per file at a time: whoever else reads the file waits for the writes first.
class FileStore : public MemoryStore {
  public:
    enum class Writing { Synchronous, Background };

    explicit FileStore(std::filesystem::path path, DocumentKeys documentKeys = {},
                       Writing writing = Writing::Synchronous);
    // Waits for the write under way (its failure logged).
    ~FileStore() override;
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    // Synchronous: true when the values are on the device. Background: true when they are
    // handed to the writer and no write is known to have failed since the last that
    // succeeded; false when the newest finished write failed (the values handed over now are
    // that failure's retry).
    bool flush() override;
    void waitForWrites() override;
    void keepAside(const std::string& why) override;
    const std::filesystem::path& path() const { return path_; }

  private:
    // Logs a failed write; what the values become then.
    void note(std::optional<std::string> error, const char* then);
    void collect(const char* then);

    std::filesystem::path path_;
    DocumentKeys documentKeys_;
    bool keptAside_ = false;
    bool behind_ = false;  // the newest finished write failed
    std::unique_ptr<BackgroundWriter> writer_;
};

}  // namespace engine

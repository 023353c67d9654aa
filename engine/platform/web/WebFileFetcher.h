#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/FileGate.h"

namespace engine {

// Brings asset files into the virtual file system when the asset manager asks for them: a
// file under the folder root (e.g. "/assets") is fetched from the same path beside the page
// ("assets/sd/ui.png"), a whole batch at once. The page hears the bytes as they come through
// Module.onFetchProgress(loaded, total, open). A fetch that fails for the network or the
// server is tried again twice; then it is logged and let through, so the reader reports
// the missing file and the batch goes on. Files already there (the preloaded package) are
// not fetched.
class WebFileFetcher : public FileGate {
  public:
    explicit WebFileFetcher(std::string root);

    void prefetch(const std::vector<std::string>& paths) override;
    bool ready(const std::string& path) override;

    // The address of a file under root, relative to the page; empty for any other path.
    static std::string urlFor(const std::string& root, const std::string& path);

  private:
    struct File {
        std::string path;
        int attempts = 0;
        bool arrived = false;
    };

    static void done(void* self, int id, int status);
    // Starts a fetch unless the file is there or on its way; false when it is there.
    bool request(const std::string& path);
    void start(int id);

    std::string root_;
    std::vector<File> files_;         // by fetch id
    std::map<std::string, int> ids_;  // path -> fetch id
};

}  // namespace engine

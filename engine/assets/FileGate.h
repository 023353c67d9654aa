#pragma once

#include <string>
#include <vector>

namespace engine {

// For shells whose asset files arrive late (the browser fetches them over the network): an
// asset manager given a gate (Platform::fileGate) announces each batch's files as the batch
// starts, so they can be fetched together, and loads a file only once the gate says it is
// there. Progress then follows the files as they arrive.
class FileGate {
  public:
    virtual ~FileGate() = default;
    // The paths of a batch about to load, in order.
    virtual void prefetch(const std::vector<std::string>& paths) = 0;
    // True once the file can be read (or will never come: the read then reports it).
    virtual bool ready(const std::string& path) = 0;
};

}  // namespace engine

/*
 * Routes the log's lines into a vector for as long as a capture object exists, so that a test can
 * search them afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace engine::test {

// Collects trace lines while it lives.
class TraceCapture {
  public:
    TraceCapture() {
        Log::setSink([this](const std::string& line) { lines_.push_back(line); });
    }
    // The sink holds this object's address, so it must be replaced before lines_ is destroyed.
    ~TraceCapture() { Log::setSink({}); }
    // A copy would not be the object the sink writes to.
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // True when one line holds every one of the parts.
    bool has(std::initializer_list<std::string> parts) const {
        for (const auto& line : lines_) {
            bool all = true;
            // The parts may stand in any order, but not spread over several lines.
            for (const auto& p : parts) all = all && line.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    std::string text() const {
        std::string t;
        for (const auto& line : lines_) t += line + "\n";
        return t;
    }

  private:
    std::vector<std::string> lines_;
};

}  // namespace engine::test

#pragma once

#include <cairo.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace assets {

// Collects what the generators made, for review: a contact sheet of every texture and frame
// sequence with its name, and a list of the sounds with their lengths. Safe to call from
// several threads; entries are written in name order, so the output does not depend on the
// order of the calls.
class Report {
  public:
    Report() = default;
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // A single picture (takes its own reference to the surface).
    void addTexture(const std::string& name, cairo_surface_t* surface);
    // A picture already written as PNG (read back at once).
    void addTexture(const std::string& name, const std::filesystem::path& png);
    // A frame sequence, in playing order; the sheet shows a strip of it and the frame count.
    void addFrames(const std::string& name, const std::vector<cairo_surface_t*>& frames);
    void addSound(const std::string& id, double seconds);

    // contact-sheet.png and sounds.txt in dir.
    void write(const std::filesystem::path& dir) const;
    void writeContactSheet(const std::filesystem::path& png) const;
    void writeSoundList(const std::filesystem::path& txt) const;

  private:
    struct Entry {
        std::string name;
        std::vector<cairo_surface_t*> frames;  // owned references
    };
    struct Sound {
        std::string id;
        double seconds;
    };
    std::vector<Entry> sortedEntries() const;

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::vector<Sound> sounds_;
};

}  // namespace assets

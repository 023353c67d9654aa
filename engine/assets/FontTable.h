#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The table the art ships beside its fonts (fonts.json): a JSON object of font name -> file
// name in the same folder. Only a plain name of a file in that folder is taken, so a table
// never makes a font load from anywhere else.
class FontTable {
  public:
    struct Entry {
        std::string name;
        std::string path;  // folder + "/" + file
    };
    struct Read {
        std::vector<Entry> entries;
        // Entries left out: the file is not a string, not a plain file name ("", "..", a
        // path), or not a regular file in the folder.
        std::vector<std::string> refused;
    };

    // A table this large is not a table of a few fonts.
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    // None when the text is not a JSON object (or too large), with the reason in error.
    static std::optional<Read> parse(const std::string& text, const std::string& folder,
                                     std::string* error);
    // Reads folder/fonts.json; none when it is missing or unreadable, with the reason.
    static std::optional<Read> load(const std::string& folder, std::string* error);
};

}  // namespace engine

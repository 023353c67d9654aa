/*
 * Splits the text into lines and turns each into a page name and a size, cutting at the first
 * space. Blank lines are passed over but still counted, so the number in an error matches the
 * text.
 */
#include "engine/assets/PageList.h"

#include <charconv>
#include <string>

namespace engine {

std::vector<PageSpec> parsePageList(std::string_view text, std::string* error) {
    std::vector<PageSpec> pages;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        // Accepts CRLF files: a carriage return left on the line would make the size fail to
        // parse.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const auto space = line.find(' ');
        int size = 0;
        const std::string_view number =
            space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
        const auto [at, problem] =
            std::from_chars(number.data(), number.data() + number.size(), size);
        // from_chars skips no spaces, and the number must use up the rest of the line, so "A
        // 512", "A 512 " and "A 12x" are all refused. So are an empty name, a size too big for
        // int, and zero or less.
        if (space == 0 || number.empty() || problem != std::errc{} ||
            at != number.data() + number.size() || size <= 0) {
            // Only the first bad line is kept, and only if the caller passes in an empty string.
            if (error != nullptr && error->empty())
                *error = "line " + std::to_string(lineNumber) + " is not \"NAME SIZE\": \"" +
                         std::string(line) + "\"";
            continue;
        }
        pages.push_back({std::string(line.substr(0, space)), size});
    }
    return pages;
}

}  // namespace engine

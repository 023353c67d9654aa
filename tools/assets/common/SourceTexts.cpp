/*
 * Turns source files into the list of texts they contain. The folder walk gathers matching paths,
 * sorts them and hands each file's bytes to a fresh Lexer, which makes one forward pass with a
 * single cursor, i_. At each position the main loop picks a comment, a raw string, a quoted
 * literal or plain code, and the chosen step leaves the cursor past what it consumed. Problems
 * surface as runtime_error, so a bad file ends the whole run instead of yielding a partial list.
 */
#include "common/SourceTexts.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assets {

namespace {

// Knows only comments and quoting, not the grammar: the name in an #include "x.h" counts as a
// literal, and adjacent literals stay separate entries. It holds a view and a reference, so the
// source and the name must outlive it.
class Lexer {
  public:
    Lexer(std::string_view text, const std::string& where) : s_(text), where_(where) {}

    std::vector<std::string> literals() {
        std::vector<std::string> found;
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (startsWith("//")) {
                skipPast("\n");
            } else if (startsWith("/*")) {
                i_ += 2;
                skipPast("*/");
            } else if (c == 'R' && startsWith("R\"") && !partOfName()) {
                found.push_back(raw());
            } else if (c == '"') {
                found.push_back(quoted());
            } else if (c == '\'' && !digitSeparator()) {
                // Read only to move the cursor, so that '"' does not open a string.
                quoted();  // a character literal
            } else {
                ++i_;
            }
        }
        return found;
    }

  private:
    bool startsWith(std::string_view what) const { return s_.substr(i_, what.size()) == what; }
    static bool nameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    }
    // R" after u8, u, U or L is still a raw string; after any other name it is not.
    bool partOfName() const {
        // The loop has already passed any prefix, so look back from the R: LR"( gives "L", a raw
        // string, while FOOR" gives "FOO" and the quote is then read as an ordinary literal.
        std::size_t start = i_;
        while (start > 0 && nameChar(s_[start - 1])) --start;
        const std::string_view before = s_.substr(start, i_ - start);
        return !(before.empty() || before == "u8" || before == "u" || before == "U" ||
                 before == "L");
    }
    // 1'000'000: an apostrophe between digits.
    bool digitSeparator() const {
        // The right side may be a letter too, as in 0x1'FF.
        return i_ > 0 && s_[i_ - 1] >= '0' && s_[i_ - 1] <= '9' && i_ + 1 < s_.size() &&
               nameChar(s_[i_ + 1]);
    }
    void skipPast(std::string_view end) {
        const auto at = s_.find(end, i_);
        // Without an end mark the rest of the source is consumed, which ends the main loop
        // quietly.
        i_ = at == std::string_view::npos ? s_.size() : at + end.size();
    }
    std::string line() const {
        return std::to_string(std::count(s_.begin(), s_.begin() + i_, '\n') + 1);
    }
    [[noreturn]] void fail(const std::string& why) const {
        throw std::runtime_error((where_.empty() ? "" : where_ + ":") + line() + ": " + why);
    }

    std::string raw() {
        i_ += 2;
        const auto open = s_.find('(', i_);
        if (open == std::string_view::npos) fail("raw string without its opening parenthesis");
        // The delimiter is part of the end mark: R"ab(x)ab" closes at )ab", so a plain )" inside
        // the text does not end it.
        const std::string close = ")" + std::string(s_.substr(i_, open - i_)) + "\"";
        const auto end = s_.find(close, open + 1);
        if (end == std::string_view::npos) fail("raw string without its end " + close);
        std::string text(s_.substr(open + 1, end - open - 1));
        i_ = end + close.size();
        return text;
    }

    // A literal in quote marks (" or '), from its opening mark to past its closing one.
    std::string quoted() {
        const char mark = s_[i_++];
        std::string text;
        while (i_ < s_.size() && s_[i_] != mark) {
            if (s_[i_] == '\n') fail("literal runs past the end of its line");
            if (s_[i_] != '\\') {
                text += s_[i_++];
                continue;
            }
            // A backslash as the very last character leaves the loop for the missing-quote failure
            // below.
            if (++i_ >= s_.size()) break;
            const char e = s_[i_++];
            switch (e) {
                case 'n':
                    text += '\n';
                    break;
                case 't':
                    text += '\t';
                    break;
                case 'r':
                    text += '\r';
                    break;
                case '\\':
                case '"':
                case '\'':
                case '?':
                    text += e;
                    break;
                case '\n':
                    break;  // a line continued
                default:
                    if (mark == '\'') break;  // '\0' and the like show no text
                    fail(std::string("the escape \\") + e +
                         " in a text; write the character itself in UTF-8");
            }
        }
        if (i_ >= s_.size()) fail("literal without its closing quote");
        ++i_;
        return text;
    }

    std::string_view s_;
    const std::string& where_;
    std::size_t i_ = 0;
};

}  // namespace

std::vector<std::string> stringLiterals(std::string_view source, const std::string& where) {
    return Lexer(source, where).literals();
}

std::vector<std::string> sourceTexts(const std::vector<std::filesystem::path>& folders) {
    std::vector<std::filesystem::path> files;
    for (const auto& folder : folders) {
        if (!std::filesystem::is_directory(folder))
            throw std::runtime_error("no source folder " + folder.string());
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
            const auto ext = e.path().extension();
            if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path());
        }
    }
    // Directory iteration order is unspecified; sorting across all folders together makes the
    // result repeatable.
    std::sort(files.begin(), files.end());
    std::vector<std::string> texts;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // Catches a file that did not open. An empty one passes, since inserting nothing marks
        // bytes as failed, not in.
        if (!in) throw std::runtime_error("cannot read " + file.string());
        for (auto& t : stringLiterals(bytes.str(), file.string())) texts.push_back(std::move(t));
    }
    return texts;
}

}  // namespace assets

#pragma once

#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace apps {

// A program's arguments: "--name" flags and "--name VALUE" options, nothing else. Unknown
// names, a missing value or a stray argument leave a message in error().
class CommandLine {
  public:
    struct Size {
        int width, height;
    };
    // The largest side of a surface, in pixels (the script's resize keeps to it too).
    static constexpr int kMaxSide = 16384;

    CommandLine(int argc, const char* const* argv, const std::set<std::string>& flags,
                const std::set<std::string>& options);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    bool flag(const std::string& name) const { return flags_.contains(name); }
    std::optional<std::string> value(const std::string& name) const;
    // Typed values: none when the option is absent; a bad value sets error() and gives none.
    std::optional<Size> size(const std::string& name);
    std::optional<long long> integer(const std::string& name, long long min, long long max);
    // A local date and time, "2024-06-01T10:00:00" (no zone), as a broken-down time.
    std::optional<std::tm> localTime(const std::string& name);

    // "WxH" with both sides from 1 to kMaxSide.
    static std::optional<Size> parseSize(const std::string& text);
    static std::optional<long long> parseInteger(const std::string& text);

  private:
    void fail(const std::string& message);

    std::set<std::string> flags_;
    std::map<std::string, std::string> values_;
    std::string error_;
};

}  // namespace apps

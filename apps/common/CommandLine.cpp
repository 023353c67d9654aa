/*
 * Sorts the arguments into flags and raw option texts when constructed, then converts an option's
 * text only when a typed getter asks for it. Those getters can fail too, so ok() has to be checked
 * after the last of them, not just after construction. Parsing ends at the first error, and what
 * came before it stays readable.
 */
#include "common/CommandLine.h"

#include <charconv>

#include "training/progress/LocalTime.h"

namespace apps {

CommandLine::CommandLine(int argc, const char* const* argv, const std::set<std::string>& flags,
                         const std::set<std::string>& options) {
    for (int i = 1; i < argc && ok(); ++i) {
        const std::string arg = argv[i];
        if (flags.contains(arg)) {
            flags_.insert(arg);
        } else if (options.contains(arg)) {
            if (i + 1 >= argc) {
                fail(arg + " needs a value");
            } else {
                // Takes the next argument whatever it looks like, so "--size --trace" stores
                // "--trace" as the size. A repeated option keeps its last value.
                values_[arg] = argv[++i];
            }
        } else {
            fail("unknown argument " + arg);
        }
    }
}

std::optional<std::string> CommandLine::value(const std::string& name) const {
    const auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::optional<CommandLine::Size> CommandLine::size(const std::string& name) {
    const auto text = value(name);
    if (!text) return std::nullopt;
    const auto parsed = parseSize(*text);
    if (!parsed) fail(name + " wants WIDTHxHEIGHT in pixels, not " + *text);
    return parsed;
}

std::optional<long long> CommandLine::integer(const std::string& name, long long min,
                                              long long max) {
    const auto text = value(name);
    if (!text) return std::nullopt;
    const auto parsed = parseInteger(*text);
    if (!parsed || *parsed < min || *parsed > max) {
        fail(name + " wants a whole number from " + std::to_string(min) + " to " +
             std::to_string(max) + ", not " + *text);
        return std::nullopt;
    }
    return parsed;
}

std::optional<std::tm> CommandLine::localTime(const std::string& name) {
    const auto text = value(name);
    if (!text) return std::nullopt;
    const auto parsed = training::LocalTime::parse(*text);
    if (!parsed) {
        fail(name + " wants a local date and time like 2024-06-01T10:00:00, not " + *text);
        return std::nullopt;
    }
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0: June 2024 becomes 124 and 5.
    tm.tm_year = parsed->year - 1900;
    tm.tm_mon = parsed->month - 1;
    tm.tm_mday = parsed->day;
    tm.tm_hour = parsed->hour;
    tm.tm_min = parsed->minute;
    tm.tm_sec = parsed->second;
    return tm;
}

std::optional<CommandLine::Size> CommandLine::parseSize(const std::string& text) {
    // Splits at the first x: "480x720" gives 480 and 720, while "1x2x3" leaves "2x3", which
    // parseInteger refuses.
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto w = parseInteger(text.substr(0, x));
    const auto h = parseInteger(text.substr(x + 1));
    // The bounds are checked on the long long values, before the narrowing to int.
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxSide || *h > kMaxSide) return std::nullopt;
    return Size{int(*w), int(*h)};
}

std::optional<long long> CommandLine::parseInteger(const std::string& text) {
    long long v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // The whole text must be used up, so "12px" is refused, as are a leading space or plus sign
    // and a number too large for long long.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return v;
}

void CommandLine::fail(const std::string& message) {
    // The first message wins; later failures don't replace it.
    if (error_.empty()) error_ = message;
}

}  // namespace apps

/*
 * Turns text or a broken-down clock time into a LocalTime, and a LocalTime back into text. Both
 * ways in, parse and fromTm, fill the fields first and then ask valid, so no value out of range
 * leaves them; valid takes the month's length from daysInMonth. The three text forms share one
 * writer, format, and differ only in their separators.
 */
#include "training/progress/LocalTime.h"

#include <algorithm>

namespace training {

namespace {

// The digits of text[at, at + n), or -1 when one of them is no digit.
int digits(std::string_view text, std::size_t at, std::size_t n) {
    // Has no bounds check of its own: the caller must know that at + n lies within the text.
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

void put(std::string& out, int value, int width) {
    std::string d = std::to_string(value);
    // Pads with zeros on the left, so 5 at width 2 gives "05"; a longer value is written whole,
    // not cut.
    if (static_cast<int>(d.size()) < width) out.append(width - d.size(), '0');
    out += d;
}

std::string format(const LocalTime& t, const char* dateSep, char between, const char* timeSep) {
    std::string out;
    out.reserve(19);
    put(out, t.year, 4);
    out += dateSep;
    put(out, t.month, 2);
    out += dateSep;
    put(out, t.day, 2);
    out += between;
    put(out, t.hour, 2);
    out += timeSep;
    put(out, t.minute, 2);
    out += timeSep;
    put(out, t.second, 2);
    return out;
}

}  // namespace

int LocalTime::daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the table is read, as month - 1 is the index.
    if (month < 1 || month > 12) return 0;
    // By this rule 2024 and 2000 are leap years, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool LocalTime::valid() const {
    return year >= MIN_YEAR && year <= MAX_YEAR && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59;
}

std::optional<LocalTime> LocalTime::parse(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    const LocalTime t{digits(text, 0, 4),  digits(text, 5, 2),  digits(text, 8, 2),
                      digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2)};
    if (!t.valid()) return std::nullopt;  // a non-digit gave -1, which is out of every range
    return t;
}

std::optional<LocalTime> LocalTime::fromTm(const std::tm& tm) {
    // std::tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 4 is May 2024.
    const LocalTime t{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                      tm.tm_hour,        tm.tm_min,     std::min(tm.tm_sec, 59)};
    if (!t.valid()) return std::nullopt;
    return t;
}

std::string LocalTime::iso() const {
    return format(*this, "-", 'T', ":");
}

std::string LocalTime::spreadsheet() const {
    return format(*this, "-", ' ', ":");
}

std::string LocalTime::compact() const {
    return format(*this, "", '-', "");
}

}  // namespace training

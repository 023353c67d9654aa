#pragma once

// A wall-clock moment in the player's local time, to the second, as the history writes it:
// ISO 8601 without a zone ("2024-05-01T14:03:09"). Fed by the platform's clock (a std::tm
// from localtime) or by the headless driver's `--now` value (`parse`); read by the history
// records, the CSV export (its date column and file name) and the progress screen.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace training {

struct LocalTime {
    // A clock before 1970 is a broken clock; four digits are all the format has room for.
    static constexpr int MIN_YEAR = 1970;
    static constexpr int MAX_YEAR = 9999;

    int year = MIN_YEAR;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length
    int hour = 0;
    int minute = 0;
    int second = 0;  // 0 to 59

    bool operator==(const LocalTime&) const = default;
    auto operator<=>(const LocalTime&) const = default;

    // Exactly "YYYY-MM-DDTHH:MM:SS", every field in range (the day within its month, leap
    // years included); anything else, a zone suffix too, is none.
    static std::optional<LocalTime> parse(std::string_view text);

    // A broken-down time as localtime gives it. A leap second (60) counts as 59, so the
    // result always parses back; fields out of range give none.
    static std::optional<LocalTime> fromTm(const std::tm& tm);

    bool valid() const;

    std::string iso() const;          // "2024-05-01T14:03:09"
    std::string spreadsheet() const;  // "2024-05-01 14:03:09": what spreadsheets read as a date
    std::string compact() const;      // "20240501-140309": for file names

    static int daysInMonth(int year, int month);
};

}  // namespace training

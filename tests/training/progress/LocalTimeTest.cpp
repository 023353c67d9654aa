/*
 * Checks a local date and time without a zone: strict parsing of one fixed text form, conversion
 * from the C library's broken-down time, and the texts written from it. Whatever parses must write
 * back to the same text, and a converted time must be one that parses.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <optional>

#include "training/progress/LocalTime.h"

namespace training {
namespace {

TEST(LocalTimeTest, ParsesOnlyInRangeLocalDateTimes) {
    struct Case {
        const char* text;
        std::optional<LocalTime> parsed;
    };
    // The length, the separators and every digit position are checked, so a sign, a one-digit
    // month or a trailing Z fails. The day is checked against its month, with February following
    // the Gregorian leap rule.
    const Case cases[] = {
        {"2024-05-01T14:03:09", LocalTime{2024, 5, 1, 14, 3, 9}},
        {"1970-01-01T00:00:00", LocalTime{1970, 1, 1, 0, 0, 0}},
        {"9999-12-31T23:59:59", LocalTime{9999, 12, 31, 23, 59, 59}},
        {"2024-02-29T12:00:00", LocalTime{2024, 2, 29, 12, 0, 0}},  // leap year
        {"2000-02-29T12:00:00", LocalTime{2000, 2, 29, 12, 0, 0}},  // divisible by 400
        {"2023-02-29T12:00:00", std::nullopt},
        {"1900-02-29T12:00:00", std::nullopt},  // before 1970 anyway, and no leap year
        {"2100-02-29T12:00:00", std::nullopt},  // divisible by 100, not by 400
        {"2024-04-31T12:00:00", std::nullopt},
        {"2024-00-10T12:00:00", std::nullopt},
        {"2024-13-10T12:00:00", std::nullopt},
        {"2024-05-00T12:00:00", std::nullopt},
        {"2024-05-01T24:00:00", std::nullopt},
        {"2024-05-01T12:60:00", std::nullopt},
        {"2024-05-01T12:00:60", std::nullopt},  // no leap seconds
        {"1969-12-31T23:59:59", std::nullopt},
        {"2024-05-01 14:03:09", std::nullopt},   // the T is the separator
        {"2024-05-01T14:03:09Z", std::nullopt},  // local time has no zone
        {"2024-05-01T14:03", std::nullopt},
        {"2024-5-01T14:03:09", std::nullopt},
        {"2024-05-01T14:0a:09", std::nullopt},
        {"+024-05-01T14:03:09", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalTime::parse(c.text), c.parsed) << c.text;
        if (c.parsed) {
            // Writing a parsed time must give back the input exactly.
            EXPECT_EQ(c.parsed->iso(), c.text);
        }
    }
}

TEST(LocalTimeTest, FromBrokenDownTimeAndItsThreeWritings) {
    std::tm tm{};
    // The C structure counts years from 1900 and months from 0, while LocalTime holds the calendar
    // numbers.
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 0;  // January
    tm.tm_mday = 7;
    tm.tm_hour = 8;
    tm.tm_min = 5;
    tm.tm_sec = 3;
    const auto t = LocalTime::fromTm(tm);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->iso(), "2024-01-07T08:05:03");
    EXPECT_EQ(t->spreadsheet(), "2024-01-07 08:05:03");
    EXPECT_EQ(t->compact(), "20240107-080503");

    tm.tm_sec = 60;  // a leap second stays a time that parses back
    ASSERT_TRUE(LocalTime::fromTm(tm));
    // Second 60 is lowered to 59, because parse refuses 60.
    EXPECT_EQ(LocalTime::fromTm(tm)->iso(), "2024-01-07T08:05:59");
    EXPECT_EQ(LocalTime::parse(LocalTime::fromTm(tm)->iso()), LocalTime::fromTm(tm));

    // An impossible day is refused, not carried over into February as mktime would do.
    tm.tm_mday = 32;
    EXPECT_EQ(LocalTime::fromTm(tm), std::nullopt);
}

}  // namespace
}  // namespace training

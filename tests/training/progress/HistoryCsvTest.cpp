/*
 * Pins the CSV export of a match history down to the byte: field quoting, number formatting, the
 * full text and the file name. The export test appends records built by the match and threshold
 * factories and compares the result with one literal string, so a change in column order, rounding
 * or line ends fails there.
 */
#include <gtest/gtest.h>

#include <string>

#include "training/progress/HistoryCsv.h"
#include "training/threshold/Staircase.h"

namespace training {
namespace {

TEST(HistoryCsvTest, FieldsQuotedOnlyWhenTheyMustBe) {
    struct Case {
        std::string value;
        std::string written;
    };
    // A comma, a double quote, a line feed or a carriage return forces quotes, and a quote inside
    // is doubled. A lone quote therefore becomes four characters: opening, doubled pair, closing.
    const Case cases[] = {
        {"BALL INTERCEPTED", "BALL INTERCEPTED"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"crlf\r\n", "\"crlf\r\n\""},
        {"tab\tand 'single' quotes; fine", "tab\tand 'single' quotes; fine"},
    };
    for (const auto& c : cases) EXPECT_EQ(HistoryCsv::field(c.value), c.written) << c.value;
}

TEST(HistoryCsvTest, NumbersWithAPointWhateverTheLocale) {
    struct Case {
        double value;
        int decimals;
        const char* written;
    };
    // The double nearest 2.05 lies slightly below it, so printf-style output would give 2.0; the
    // expected 2.1 needs rounding after scaling to 20.5. A negative that rounds to zero loses its
    // sign.
    const Case cases[] = {
        {83.333333, 1, "83.3"},
        {100, 1, "100.0"},
        {0, 1, "0.0"},
        {2.05, 1, "2.1"},
        {3.3, 2, "3.30"},
        {6.9, 2, "6.90"},
        {0.004, 2, "0.00"},
        {-1.25, 2, "-1.25"},
        {-0.001, 2, "0.00"},
        {7, 0, "7"},
        {1234567.5, 0, "1234568"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HistoryCsv::fixed(c.value, c.decimals), c.written) << c.value;
    }
}

TEST(HistoryCsvTest, HeaderAndOneLineARecordOldestFirstWithCrLf) {
    MatchHistory h;
    EXPECT_EQ(HistoryCsv::text(h), std::string(HistoryCsv::HEADER) + "\r\n");

    h.append(HistoryRecord::ofMatch({"5v2", 350, 12, "BALL INTERCEPTED", true},
                                    {9, 7, 80.0, 1833.5, 700},
                                    *LocalTime::parse("2024-05-01T14:03:09"), 1.25));
    h.append(HistoryRecord::ofMatch({"3v1Blitz", 0, 0, "TIME OVER", false}, {},
                                    *LocalTime::parse("2024-05-01T15:00:00"), 0.75));
    h.append(HistoryRecord::ofMatch({"3v1", 90, 2, "YOUR TIME RAN OUT!", false},
                                    {3, 1, 33.0, 4000.0, std::nullopt},
                                    *LocalTime::parse("2024-05-02T08:30:00"), 1.0));
    // Succeeds at 3000 ms or more and fails below, which makes the run repeatable: 30 decisions,
    // 26 good, 8 reversals, threshold 3.30.
    Staircase s;
    while (!s.finished()) s.record(s.allowanceMs() >= 3000);
    h.append(HistoryRecord::ofThreshold("3v1", s, *LocalTime::parse("2024-05-02T09:00:00"), 1.0,
                                        {{"reducedMotion", false}}));
    // A text with the characters that need quoting; no stored record can carry one (see the
    // history's validation), but the writer must not depend on that.
    HistoryRecord odd = h.records().front();
    odd.reason = "LOST, \"BADLY\"";
    h.append(odd);

    // The percentage comes from the counts, not from the summary's own figure: 7 of 9 gives 77.8
    // although 80.0 was passed in. Without decisions it stays empty instead of reading 0.
    EXPECT_EQ(HistoryCsv::text(h),
              "kind,mode,date,speed,score,passes,decisions,good decisions,good %,average ms,"
              "fastest ms,end reason,new best,threshold s,reversals\r\n"
              "match,5v2,2024-05-01 14:03:09,1.25,350,12,9,7,77.8,1834,700,BALL INTERCEPTED,yes,,"
              "\r\n"
              "match,3v1Blitz,2024-05-01 15:00:00,0.75,0,0,0,0,,,,TIME OVER,no,,\r\n"
              "match,3v1,2024-05-02 08:30:00,1,90,2,3,1,33.3,4000,,YOUR TIME RAN OUT!,no,,\r\n"
              "threshold,3v1,2024-05-02 09:00:00,1,,,30,26,86.7,,,,,3.30,8\r\n"
              "match,5v2,2024-05-01 14:03:09,1.25,350,12,9,7,77.8,1834,700,"
              "\"LOST, \"\"BADLY\"\"\",yes,,\r\n");
}

TEST(HistoryCsvTest, FileNameFromTheTime) {
    // Each part is zero-padded, so names sort by time.
    EXPECT_EQ(HistoryCsv::fileName({2024, 1, 7, 8, 5, 3}), "tamsinor-history-20240107-080503.csv");
    EXPECT_EQ(HistoryCsv::fileName({2031, 12, 31, 23, 59, 59}),
              "tamsinor-history-20311231-235959.csv");
}

}  // namespace
}  // namespace training

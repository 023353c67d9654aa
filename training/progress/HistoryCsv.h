#pragma once

// The history as a CSV file for a coach's spreadsheet: a header line, then one record a line,
// oldest first, RFC 4180 (fields holding a comma, a quote, CR or LF are quoted, quotes
// doubled, lines end in CRLF). Numbers use a point and no grouping, whatever the locale.
// Fed with a MatchHistory; the export (desktop file, browser download, driver) writes the
// text under `fileName`.
//
// Columns (a field that does not apply to a record's kind is empty):
//   kind           "match" or "threshold"
//   mode           "3v1", "3v1Blitz", "5v2", "5v2Blitz"
//   date           local time, "2024-05-01 14:03:09" (the form spreadsheets read as a date)
//   speed          game speed, "0.75", "1", "1.25"
//   score, passes  of a match
//   decisions, good decisions
//   good %         one decimal; empty without decisions
//   average ms, fastest ms   decision times in whole ms; empty when there are none
//   end reason     of a match, "BALL INTERCEPTED"
//   new best       of a match, "yes" or "no"
//   threshold s    of a test, two decimals
//   reversals      of a test

#include <string>
#include <string_view>

#include "training/progress/LocalTime.h"
#include "training/progress/MatchHistory.h"

namespace training {

class HistoryCsv {
  public:
    static constexpr std::string_view HEADER =
        "kind,mode,date,speed,score,passes,decisions,good decisions,good %,average ms,"
        "fastest ms,end reason,new best,threshold s,reversals";

    static std::string text(const MatchHistory& history);
    static std::string line(const HistoryRecord& record);  // without its CRLF

    // One field, quoted when it must be.
    static std::string field(std::string_view value);

    // "tamsinor-history-20240501-140309.csv"
    static std::string fileName(const LocalTime& time);

    // value with exactly `decimals` digits after the point, rounded half away from zero.
    static std::string fixed(double value, int decimals);
};

}  // namespace training

/*
 * Turns a match's end reason and decision summary into display lines. Reasons are looked up in a
 * fixed table, and the summary becomes a line for the passes followed by either a notice or three
 * lines of figures.
 */
#include "training/feedback/GameOverTexts.h"

#include <array>
#include <cmath>

namespace training {

namespace {

struct Sentence {
    std::string_view reason;
    std::string_view text;
};

// The end reasons are the match's own texts; each sentence names the rule that ended it.
constexpr std::array<Sentence, 5> kSentences{{
    {"TIME OVER", "Your 40 seconds are up; lost balls and\nwrong spots cost time."},
    {"YOUR TIME RAN OUT!", "You did not tap before the\ndecision clock ran out."},
    {"BALL INTERCEPTED", "The pass ran through a defender's reach."},
    {"BALL LOST", "Your tap was near no team-mate,\nso the pass went to nobody."},
    {"WRONG POSITION", "That spot was too far from\nyour player to run to."},
}};

}  // namespace

std::string_view GameOverTexts::reasonSentence(std::string_view reason) {
    for (const Sentence& s : kSentences) {
        // The reason must match exactly, punctuation included. The returned view points at a
        // string literal, so it stays valid for the whole run.
        if (s.reason == reason) return s.text;
    }
    return {};
}

std::vector<std::string> GameOverTexts::summaryLines(int passes, const DecisionSummary& summary) {
    std::vector<std::string> lines{"Passes: " + std::to_string(passes)};
    // The averages are tested as well as the count, since both are dereferenced below.
    if (summary.count == 0 || !summary.averageQuality || !summary.averageMs) {
        lines.emplace_back("No decisions this match");
        return lines;
    }
    lines.push_back("Good decisions: " + std::to_string(summary.goodCount) + " of " +
                    std::to_string(summary.count));
    lines.push_back("Average quality: " + std::to_string(std::lround(*summary.averageQuality)) +
                    " of 100");
    std::string time = "Decision time: " + seconds(*summary.averageMs) + " average, ";
    // The fastest time is absent when each decision timed out, yet the average still shows.
    time += summary.fastestMs ? seconds(*summary.fastestMs) + " fastest" : "none in time";
    lines.push_back(std::move(time));
    return lines;
}

std::string GameOverTexts::seconds(double ms) {
    // Rounding to whole tenths first lets a carry reach the seconds: 2449 gives 24 and "2.4 s",
    // 2960 gives 30 and "3.0 s".
    const long tenths = std::lround(std::floor(ms / 100 + 0.5));
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

}  // namespace training

/*
 * Formats numbers and dates for display; the decimals go through HistoryCsv::fixed, and the
 * rounding to whole numbers through llround.
 */
#include "training/progress/ProgressText.h"

#include <cmath>

#include "training/progress/HistoryCsv.h"

namespace training {

namespace {

// value / unit with at most one decimal, dropping a ".0": 1500 / 1000 -> "1.5", 2000 -> "2".
std::string scaled(double value, double unit) {
    std::string s = HistoryCsv::fixed(value / unit, 1);
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

}  // namespace

std::string ProgressText::score(long long value) {
    return std::to_string(value);
}

std::string ProgressText::scoreTick(double value) {
    // The size alone picks the suffix, so a negative value gets the same one as its positive twin.
    // The largest unit is tried first.
    const double v = std::fabs(value);
    if (v >= 1e12) return scaled(value, 1e12) + "T";
    if (v >= 1e9) return scaled(value, 1e9) + "B";
    if (v >= 1e6) return scaled(value, 1e6) + "M";
    if (v >= 1e4) return scaled(value, 1e3) + "k";
    return std::to_string(std::llround(value));
}

std::string ProgressText::seconds(double ms, double step) {
    int decimals = 0;
    // A step of 1000 needs no decimals, 500 needs one, 250 needs two.
    if (std::fmod(step, 1000) != 0) decimals = std::fmod(step, 100) == 0 ? 1 : 2;
    return HistoryCsv::fixed(ms / 1000, decimals) + " s";
}

std::string ProgressText::percent(double value) {
    return std::to_string(std::llround(value)) + "%";
}

std::string ProgressText::day(const LocalTime& t) {
    // The date is the first ten characters of the ISO form.
    return t.iso().substr(0, 10);
}

}  // namespace training

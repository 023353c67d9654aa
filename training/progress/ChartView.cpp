/*
 * Draws a progress chart as a tree of quads, images and text fields, rebuilt from nothing at each
 * `show`. The axis is fitted first, since the gridlines, the tick labels and the height of each
 * point are computed from it. Points are then turned into view coordinates, kept in `points_`, and
 * used for both the joining lines and the marks. Children added later lie on top, so the order of
 * the drawing calls is also the stacking order: panel, grid, baseline, lines, dots, star.
 */
#include "training/progress/ChartView.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "training/Assets.h"
#include "training/Main.h"
#include "training/progress/ProgressText.h"
#include "training/settings/TextFit.h"

namespace training {

namespace {

constexpr std::uint32_t kPanel = 0x0E2A10;
constexpr float kPanelAlpha = 0.78f;
constexpr std::uint32_t kText = 0xFFFFFF;
constexpr std::uint32_t kSoftText = 0xCFE8C4;
constexpr std::uint32_t kGold = 0xF5C519;
// The plot inside the panel: ticks at the left, the title row above, the days below.
constexpr float kLeft = 74, kRight = 24, kTop = 52, kBottom = 34;
// The line picture: 16 high, its whole rows 8 of them, half rows either side.
constexpr float kLinePictureHeight = 16, kLineCore = 9;

}  // namespace

ChartView::ChartView(float width, float height, Look look)
    : width_(width), height_(height), look_(std::move(look)) {
    setTouchable(false);
}

// A view of 600 x 300 leaves a plot of 502 x 214 at (74, 52).
engine::Rectangle ChartView::plot() const {
    return {kLeft, kTop, width_ - kLeft - kRight, height_ - kTop - kBottom};
}

// Returns a reference, so the empty case needs a string that outlives the call.
const std::string& ChartView::note() const {
    static const std::string none;
    return note_ ? note_->text() : none;
}

engine::TextFieldPtr ChartView::text(const std::string& s, float x, float y, float w, float h,
                                     float size, std::uint32_t color, engine::HAlign align,
                                     const char* font) {
    auto field = std::make_shared<engine::TextField>(w, h, s, font, size, color);
    TextFit::applyTextScale(*field, size);
    field->setHAlign(align);
    field->setVAlign(engine::VAlign::Center);
    field->setPosition(x, y);
    field->setTouchable(false);
    addChild(field);
    return field;
}

engine::ImagePtr ChartView::piece(const char* texture, std::uint32_t color) {
    auto image = std::make_shared<engine::Image>(Assets::getTextureByName(texture));
    image->setColor(color);
    image->setTouchable(false);
    addChild(image);
    return image;
}

// Stretches one picture into a segment: its width is scaled to the distance between the points,
// then it is turned about its start. From (0, 0) to (30, 40) the distance is 50, so a picture 25
// wide gets an x scale of 2.
void ChartView::line(engine::Point from, engine::Point to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    auto bar = piece("chartLine", look_.color);
    // Without a texture there is no width to divide by; the empty image stays in the tree.
    if (!bar->texture()) return;
    // The bar's middle row runs from `from` to `to`.
    bar->setPivotY(kLinePictureHeight / 2);
    bar->setPosition(from.x, from.y);
    bar->setScaleX(std::hypot(dx, dy) / bar->texture()->width());
    // Scaled by the core of the picture and not its full 16, so the solid part comes out
    // LINE_WIDTH thick and the soft edges fall outside it.
    bar->setScaleY(LINE_WIDTH / kLineCore);
    bar->setRotation(std::atan2(dy, dx));
}

// `seconds` takes milliseconds for both the value and the step: a threshold of 0.6 on an axis with
// step 0.2 goes in as 600 and 200.
std::string ChartView::tick(const ProgressChart& chart, double value) const {
    if (chart.metric == ChartMetric::score) return ProgressText::scoreTick(value);
    // Thresholds are seconds already, decision times ms.
    if (chart.metric == ChartMetric::threshold)
        return ProgressText::seconds(value * 1000, chart.axis.step * 1000);
    return ProgressText::seconds(value, chart.axis.step);
}

std::string ChartView::baselineLabel() const {
    if (!shown_.baselineMean) return "";
    return "BASELINE " + ProgressText::seconds(*shown_.baselineMean * 1000);
}

int ChartView::intervalsFor(float plotHeight) {
    // A tick label is 15 high: one every 26 units keeps them apart.
    constexpr float kTickSpacing = 26;
    // A plot 100 high gives 3 intervals and one 214 high gives 8, cut to 7; the lower bound keeps
    // at least 2 on a very flat plot.
    return std::clamp(static_cast<int>(plotHeight / kTickSpacing), 2, 7);
}

void ChartView::show(ProgressChart fresh) {
    AxisLimits limits = ProgressChart::limitsOf(fresh.metric);
    limits.maxIntervals = intervalsFor(plot().height);
    std::vector<double> values;
    for (const ChartPoint& p : fresh.points) values.push_back(p.value);
    // The baseline's mean counts towards the axis too, or its line could land above the plot when
    // it exceeds every point.
    if (fresh.baselineMean) values.push_back(*fresh.baselineMean);
    // Replaces whatever axis the chart came with. For a largest value of 350 and room for 3
    // intervals, a step of 100 would need 4, so the step becomes 200 and the top 400.
    fresh.axis = AxisScale::of(values, limits);
    // Stored before anything is drawn: `chart` refers to this copy, and `baselineLabel` reads it
    // further down.
    shown_ = std::move(fresh);
    const ProgressChart& chart = shown_;
    removeChildren();
    points_.clear();
    auto panel = std::make_shared<engine::Quad>(width_, height_, kPanel);
    panel->setAlpha(kPanelAlpha);
    addChild(panel);
    text(look_.title, 18, 8, width_ * 0.6f, 36, 24, kText, engine::HAlign::Left,
         Main::DISPLAY_FONT);
    std::string note = "lower is better";
    if (!chart.lowerIsBetter) {
        // `best` is an index into the points, not a value, here and for the star below.
        note = chart.best ? "BEST " + tick(chart, chart.points[*chart.best].value) : "";
    }
    note_ = text(note, width_ * 0.4f, 8, width_ * 0.6f - 18, 36, 18,
                 chart.lowerIsBetter ? kSoftText : kGold, engine::HAlign::Right);

    // Gridlines and ticks, 0 at the bottom.
    const engine::Rectangle area = plot();
    const double span = chart.axis.max - chart.axis.min;
    const auto yOf = [&](double v) {
        // Screen y grows downwards, so the share is taken off the bottom edge: 100 on an axis to
        // 400 in a plot 200 high lies 150 below the plot's top. A span of 0 puts everything on the
        // bottom line and avoids the division.
        const double share = span > 0 ? (v - chart.axis.min) / span : 0;
        return static_cast<float>(area.y + area.height - share * area.height);
    };
    for (double t : chart.axis.ticks) {
        const float y = yOf(t);
        auto grid = std::make_shared<engine::Quad>(area.width, 1.5f, kText);
        grid->setAlpha(t == chart.axis.min ? 0.45f : 0.16f);
        grid->setPosition(area.x, y - 0.75f);
        addChild(grid);
        // The box is 22 high and starts 11 above the gridline, which centres the label on it; its
        // right edge ends 8 short of the plot.
        text(tick(chart, t), 4, y - 11, area.x - 12, 22, 15, kSoftText, engine::HAlign::Right);
    }

    const std::size_t n = chart.points.size();
    if (n == 0) {
        text(look_.emptyText, area.x, area.y, area.width, area.height, 18, kSoftText,
             engine::HAlign::Center);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Each point sits in the middle of its own equal slot: 4 points across 400 units fall at
        // 50, 150, 250 and 350 from the left edge, and a lone point in the centre. Spacing follows
        // the order of the points, not their dates.
        const float x = area.x + area.width * (static_cast<float>(i) + 0.5f) / n;
        points_.push_back({x, yOf(chart.points[i].value)});
    }
    if (chart.baselineMean) {
        const float y = yOf(*chart.baselineMean);
        auto rule = std::make_shared<engine::Quad>(area.width, 2, kGold);
        rule->setAlpha(0.8f);
        rule->setPosition(area.x, y - 1);
        rule->setTouchable(false);
        addChild(rule);
    }
    // Starts at the second point, so a single point draws no line.
    for (std::size_t i = 1; i < n; ++i) line(points_[i - 1], points_[i]);
    const auto mark = [&](std::size_t i, bool best) {
        const std::uint32_t dot = chart.points[i].baseline ? kText : look_.color;
        // White as the tint leaves the star its own colours.
        auto image = piece(best ? "chartStar" : "chartDot", best ? 0xFFFFFF : dot);
        if (!image->texture()) return;
        const float w = image->texture()->width(), h = image->texture()->height();
        image->setPivotX(w / 2);
        image->setPivotY(h / 2);
        // The dot's disc leaves a margin of 3 in its picture; the star fills its own.
        image->setScale(best ? STAR_SIZE / w : DOT_SIZE / (w - 6));
        image->setPosition(points_[i].x, points_[i].y);
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (!chart.best || *chart.best != i) mark(i, false);
    }
    if (chart.best) mark(*chart.best, true);  // on top of its neighbours
    // The first and the last day the chart covers.
    const float below = area.y + area.height + 4;
    // The early return for an empty chart guarantees a first and a last point here.
    const std::string first = ProgressText::day(chart.points.front().date);
    const std::string last = ProgressText::day(chart.points.back().date);
    // Compares the printed days, so several points from one day share a single centred label.
    const bool oneDay = n == 1 || first == last;
    if (oneDay) {
        text(first, area.x, below, area.width, 26, 15, kSoftText, engine::HAlign::Center);
    } else {
        text(first, area.x, below, area.width / 2, 26, 15, kSoftText, engine::HAlign::Left);
        text(last, area.x + area.width / 2, below, area.width / 2, 26, 15, kSoftText,
             engine::HAlign::Right);
    }
    // The rule's name between the days, clear of the points above; at the right when one
    // day stands in the middle.
    if (chart.baselineMean) {
        text(baselineLabel(), area.x, below, area.width, 26, 15, kGold,
             oneDay ? engine::HAlign::Right : engine::HAlign::Center);
    }
}

}  // namespace training

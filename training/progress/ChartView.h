#pragma once

// One chart of the progress screen, drawn with the display tree: a dark panel with the
// chart's title and a note (its best value, or that lower is better), the value axis's
// gridlines and ticks as text fields, the points joined by lines (soft bars, rotated),
// the best point starred, and the first and last day below. A threshold chart also draws its
// baseline's mean as a line across the plot, labelled, and the baseline's own tests as white
// dots. With no points it says so in the middle. Fed with a ProgressChart; laid on the screen
// by ProgressScreen.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "training/progress/ProgressChart.h"

namespace training {

class ChartView : public engine::Sprite {
  public:
    struct Look {
        std::string title;      // "SCORE"
        std::uint32_t color;    // of the line and its points
        std::string emptyText;  // with no points
    };
    // Units, as the screen lays them out.
    static constexpr float LINE_WIDTH = 4;
    static constexpr float DOT_SIZE = 12;
    static constexpr float STAR_SIZE = 30;

    ChartView(float width, float height, Look look);

    // Draws the chart anew, its value axis refitted to as many ticks as the plot has room
    // for; what is drawn is kept (`shown`).
    void show(ProgressChart chart);
    // The title drawn by the next `show`.
    void setTitle(std::string title) { look_.title = std::move(title); }
    // The text on the baseline's line, "BASELINE 3.6 s"; empty without one.
    std::string baselineLabel() const;
    const ProgressChart& shown() const { return shown_; }
    // The most tick intervals a plot of that height has room for.
    static int intervalsFor(float plotHeight);

    // Where each point was drawn, in the view's units, oldest first; the plot area.
    const std::vector<engine::Point>& points() const { return points_; }
    engine::Rectangle plot() const;
    // The note beside the title: "BEST 350", "lower is better".
    const std::string& note() const;

  private:
    engine::TextFieldPtr text(const std::string& s, float x, float y, float w, float h, float size,
                              std::uint32_t color, engine::HAlign align,
                              const char* font = "Verdana Bold");
    engine::ImagePtr piece(const char* texture, std::uint32_t color);
    void line(engine::Point from, engine::Point to);
    std::string tick(const ProgressChart& chart, double value) const;

    float width_, height_;
    Look look_;
    ProgressChart shown_;
    std::vector<engine::Point> points_;
    engine::TextFieldPtr note_;
};

using ChartViewPtr = std::shared_ptr<ChartView>;

}  // namespace training

/*
 * Shows the totals of one mode as a row of cells. The constructor lays out the fields with empty
 * values, show fills them from valuesOf, and values reads the shown texts back. Labels, texts and
 * fields are matched by position alone.
 */
#include "training/progress/TotalsView.h"

#include "engine/display/Quad.h"
#include "training/Main.h"
#include "training/progress/ProgressText.h"
#include "training/settings/TextFit.h"

namespace training {

namespace {

// In the order of the texts from valuesOf, and as many: show takes one text per cell, so a label
// without a text would read past the end of the list.
constexpr const char* kLabels[] = {"MATCHES", "PASSES", "GOOD\nDECISIONS", "BEST\nSCORE",
                                   "BEST\nDECISION TIME"};
constexpr std::size_t kCells = std::size(kLabels);
constexpr float kValueSize = 30;

}  // namespace

// Counts are shown even at 0; only a total that has no value becomes the dash.
std::vector<std::string> TotalsView::valuesOf(const ModeTotals& t) {
    const std::string none = ProgressText::NONE;
    return {
        std::to_string(t.matches),
        std::to_string(t.passes),
        t.goodPercent ? ProgressText::percent(*t.goodPercent) : none,
        t.bestScore ? ProgressText::score(*t.bestScore) : none,
        t.bestDecisionMs ? ProgressText::seconds(*t.bestDecisionMs) : none,
    };
}

TotalsView::TotalsView(float width, float height) {
    setTouchable(false);
    auto panel = std::make_shared<engine::Quad>(width, height, 0x0E2A10);
    panel->setAlpha(0.78f);
    addChild(panel);
    // A width of 500 gives five cells of 100, starting at 0, 100, 200, 300 and 400.
    const float cell = width / kCells;
    for (std::size_t i = 0; i < kCells; ++i) {
        const float x = cell * static_cast<float>(i);
        auto value = std::make_shared<engine::TextField>(cell, height * 0.5f, "",
                                                         Main::DISPLAY_FONT, kValueSize, 0xF5C519);
        value->setPosition(x, 6);
        // Six narrower than the cell and moved by 3, which leaves 3 free on each side; at a height
        // of 100 the label runs from 55 to 94.
        auto label = std::make_shared<engine::TextField>(cell - 6, height * 0.45f - 6, kLabels[i],
                                                         "Verdana Bold", 13, 0xCFE8C4);
        label->setPosition(x + 3, height * 0.55f);
        TextFit::applyTextScale(*label, 13);
        for (const auto& f : {value, label}) {
            f->setTouchable(false);
            addChild(f);
        }
        label->setVAlign(engine::VAlign::Top);
        values_.push_back(value);
    }
}

void TotalsView::show(const ModeTotals& totals) {
    const auto texts = valuesOf(totals);
    for (std::size_t i = 0; i < values_.size(); ++i) {
        values_[i]->setText(texts[i]);
        // Comes after setText, so that the fit is made for the new text.
        TextFit::applyTextScale(*values_[i], kValueSize);
    }
}

std::vector<std::string> TotalsView::values() const {
    std::vector<std::string> out;
    for (const auto& f : values_) out.push_back(f->text());
    return out;
}

}  // namespace training

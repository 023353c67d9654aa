#pragma once

// The totals under the progress charts: matches, passes, good decisions in per cent, the
// best score and the best decision time of the chosen mode, each a value over its label in
// one row of cells on a dark panel. Fed with ModeTotals; laid on the screen by ProgressScreen.

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "training/progress/ProgressTotals.h"

namespace training {

class TotalsView : public engine::Sprite {
  public:
    TotalsView(float width, float height);

    void show(const ModeTotals& totals);
    // The values as shown, cell by cell.
    std::vector<std::string> values() const;

    // What each cell shows for these totals.
    static std::vector<std::string> valuesOf(const ModeTotals& totals);

  private:
    std::vector<engine::TextFieldPtr> values_;
};

using TotalsViewPtr = std::shared_ptr<TotalsView>;

}  // namespace training

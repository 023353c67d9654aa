#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/platform/Documents.h"
#include "training/MenuScreen.h"
#include "training/controls/TabButton.h"
#include "training/progress/ChartView.h"
#include "training/progress/TotalsView.h"

namespace training {

// The player's progress: a tab per mode; for the chosen one, the score and the average
// decision time of its last matches as charts, the threshold of its last tests (those of the
// Classic mode of its size, the mode a test runs in) as a third, and its totals; THRESHOLD
// TEST, which starts a test of that Classic mode; and EXPORT, which hands the whole history
// to the player as a CSV file. With no history yet, a sentence, PLAY and THRESHOLD TEST (of
// 3v1). Its record may name the mode whose tab opens (a test's).
class ProgressScreen : public MenuScreen {
  public:
    struct Tab {
        const char* label;
        const char* mode;
    };
    static const std::array<Tab, 4> tabs;
    // What an empty history shows.
    static constexpr const char* EMPTY_TITLE = "NO MATCHES YET";
    static constexpr const char* EMPTY_TEXT =
        "Play a match and your scores and\ndecision times show up here,\nmatch by match.";

    ProgressScreen() : MenuScreen(ScreenId::ProgressScreen) {}
    void init(const Record& record) override;

    void hideMe();
    void hidden();

    // Shows the charts and totals of a mode; the tab of a mode identifier.
    void choose(std::string_view mode);
    const std::string& chosenMode() const { return mode_; }
    // Writes the history as CSV where the platform keeps the player's files, and says on
    // the screen where it went or why it did not.
    void exportHistory();
    const std::optional<engine::FileExport>& lastExport() const { return export_; }

    // For the headless driver: the chosen tab, the charts' points, the totals, the export.
    nlohmann::json dumpState() const;

  private:
    struct Layout;
    Layout layout() const;
    void buildCharts(const Layout& l);
    void buildEmpty(const Layout& l);
    ButtonPtr slidingButton(const std::string& label, float y, float scale);
    void leave(Outcome outcome, Record record = nullptr);
    void addTestButton(float x, float y, float scale);
    // The tab to open: the record's mode, else the mode last played or tested.
    static std::string firstTab(const Record& record);

    engine::ImagePtr header;
    ButtonPtr backBtn, exportBtn, playBtn, testBtn;
    engine::SpritePtr content;
    std::array<TabButtonPtr, 4> tabButtons;
    ChartViewPtr scoreChart, timeChart, thresholdChart;
    TotalsViewPtr totals;
    engine::TextFieldPtr status;
    engine::DisplayObjectPtr message;  // the empty history's panel
    std::string mode_;
    std::optional<engine::FileExport> export_;
    Outcome action_ = Outcome::Back;
    Record actionRecord_;
    bool leaving_ = false;
};

}  // namespace training

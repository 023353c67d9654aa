/*
 * Shows the saved history as three charts, totals and an export, or a panel with a PLAY button
 * while the history is empty. init picks one of the two builds, and choose then fills the charts
 * and totals for one mode at the game speed set now. The members of the build not taken stay null,
 * so code that serves both tests them first. Buttons that lead elsewhere call leave, which stores
 * the outcome and its record; hideMe slides the parts away, and hidden reports both when the
 * header's tween ends.
 */
#include "training/ProgressScreen.h"

#include <algorithm>

#include "engine/display/Quad.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "training/Assets.h"
#include "training/Config.h"
#include "training/FXSounds.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/SaveLoadGame.h"
#include "training/progress/HistoryCsv.h"
#include "training/progress/ProgressChart.h"
#include "training/progress/ProgressTotals.h"
#include "training/progress/RecordClock.h"
#include "training/settings/Settings.h"
#include "training/settings/SettingsScreen.h"
#include "training/threshold/ThresholdTest.h"

namespace training {

using engine::Tween;

namespace {

// At another speed than 1x the titles say which matches they show.
std::string speedSuffix() {
    return Settings::speed() == 1.0 ? "" : " AT " + SettingsScreen::speedLabel(Settings::speed());
}

// Buttons slide in from L and, when the screen leaves, out to R.
constexpr float L = Config::LEFT_BUTTON_START, R = Config::RIGHT_BUTTON_START;
constexpr float kMargin = 12;
// Four tabs and three gaps fill the content's width exactly: 4 * 148 + 3 * 8 = 616 = 640 - 2 * 12.
// A change to one of these numbers, to the margin or to the number of tabs needs the others
// adjusted.
constexpr float kTabWidth = 148, kTabGap = 8;
constexpr float kGap = 12;
constexpr float kTotalsHeight = 96, kStatusHeight = 40;
constexpr float kButtonScale = 0.68f;
// Characters of a status line that fit the width at 15 points.
constexpr std::size_t kStatusLineLength = 60;
// Half the height a bottom-row button takes up: 104 * 0.68 / 2 = 35.36. layout() uses it both to
// keep the row off the screen's edge and to end the status line above it.
constexpr float kButtonHalf = 104 * kButtonScale / 2;
constexpr std::uint32_t kScoreColor = 0xF5C519, kTimeColor = 0x7FD4FF, kThresholdColor = 0xFF9D5C;
// The two buttons of the bottom row stand side by side, their centres this far from the
// middle; the empty history's stand one under the other, this far apart.
constexpr float kButtonOffset = 150, kStackedButtons = 124;
// The title comes 12 lower than on the other screens: its word is short, so its letters are
// tall, and they would touch the sound button.
constexpr float kHeaderY = 52;

}  // namespace

// The order is shared with tabButtons: the same index means the same mode in both. The first entry
// is also the fallback when no mode is known.
const std::array<ProgressScreen::Tab, 4> ProgressScreen::tabs = {{
    {"3v1", "3v1"},
    {"3v1 BLITZ", "3v1Blitz"},
    {"5v2", "5v2"},
    {"5v2 BLITZ", "5v2Blitz"},
}};

// Where everything stands on this device: the charts take what height there is beyond
// 2:3; the buttons keep to the bottom.
struct ProgressScreen::Layout {
    float width, left;
    float tabsY;
    float chartHeight, scoreTop, timeTop, thresholdTop;
    float totalsTop, statusTop;
    float buttonY;
    float emptyTop;  // of the empty history's panel, PLAY below it
};

// Works from both ends: the charts start at a fixed y, the buttons hang from the visible bottom,
// and the charts share what remains. With a visible bottom of 1138, buttonY is 1086.64 and the
// spare height 627.28, so each chart gets about 209. The status line then ends at about 1043.3, 8
// above the buttons' top edge at 1051.3.
ProgressScreen::Layout ProgressScreen::layout() const {
    const auto& v = Main::_instance->viewport();
    const auto bottom = static_cast<float>(v.visibleBottom());
    const float extra = std::max(0.0f, bottom - Main::designSize.height);
    Layout l{};
    l.width = Main::designSize.width - 2 * kMargin;
    // Centred on the visible middle, not on the canvas edge: with the middle at 320 the left is
    // 320 - 308 = 12.
    l.left = static_cast<float>(v.visibleCentreX()) - l.width / 2;
    l.tabsY = 204;  // the tabs' top clears the title's picture
    l.scoreTop = 240;
    l.buttonY = bottom - 16 - kButtonHalf;
    // What is left between the tabs and the buttons, shared by the three charts.
    const float spare =
        l.buttonY - kButtonHalf - 8 - kStatusHeight - 4 - kTotalsHeight - 3 * kGap - l.scoreTop;
    // The canvas shows at least 2:3 on every device (145 each); a stranger surface gets
    // charts that still draw.
    l.chartHeight = std::max(110.0f, std::min(spare / 3, 200 + extra / 3));
    // Each top builds on the one before, so these lines must keep their order and follow the chart
    // height.
    l.timeTop = l.scoreTop + l.chartHeight + kGap;
    l.thresholdTop = l.timeTop + l.chartHeight + kGap;
    l.totalsTop = l.thresholdTop + l.chartHeight + kGap;
    l.statusTop = l.totalsTop + kTotalsHeight + 4;
    // The panel and PLAY stand about the middle of a tall screen.
    l.emptyTop = std::max(280.0f, bottom / 2 - 200);
    return l;
}

// The history is looked at once, here: a screen built empty stays so until it is opened again. The
// record may name the mode whose tab opens first.
void ProgressScreen::init(const Record& record) {
    header = addHeader("progressheader");
    tween(header, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, kHeaderY);
    backBtn = makeBackButton([this] { leave(Outcome::Back); });
    tween(backBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, 40);
    Main::_instance->showSoundUI(1);

    // Holds what fades in and out as one. The buttons that slide are added to the layer beside it,
    // so its alpha does not touch them.
    content = std::make_shared<engine::Sprite>();
    addItem(content);
    content->setAlpha(0);
    tween(content, 1)->animate(Tween::Prop::Alpha, 1);

    const Layout l = layout();
    if (SaveLoadGame::history.empty()) {
        buildEmpty(l);
    } else {
        buildCharts(l);
        // Only after buildCharts, as choose does nothing while there are no charts.
        choose(firstTab(record));
    }
}

// The mode asked for in the record wins, then that of the last record in the history with a known
// mode, then the first tab. A record that is null or names an unknown mode falls through to the
// history.
std::string ProgressScreen::firstTab(const Record& record) {
    if (record.is_object()) {
        const std::string asked = record.value("mode", std::string());
        if (isModeId(asked)) return asked;
    }
    const auto& records = SaveLoadGame::history.records();
    // Searched from the back, passing over records whose mode is not a known id.
    const auto newest = std::find_if(records.rbegin(), records.rend(),
                                     [](const HistoryRecord& r) { return isModeId(r.mode); });
    return newest != records.rend() ? newest->mode : tabs[0].mode;
}

// Serves both builds. Over the empty history no tab was ever chosen, so mode_ is empty and the
// test is set up for the first tab's mode, "3v1".
void ProgressScreen::addTestButton(float x, float y, float scale) {
    testBtn = slidingButton("THRESHOLD TEST", y, scale);
    // Slid to its own place in the row.
    tween(testBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::X, x);
    scope().listen(testBtn, "touchDown", [this](engine::Event&) {
        if (leaving_) return;
        FXSounds::doPlay("btnSnd");
        leave(Outcome::ThresholdTest,
              ThresholdTest::matchRecord(mode_.empty() ? tabs[0].mode : mode_));
    });
}

// The button starts at L and heads for the middle of the visible canvas. A caller that wants
// another x starts its own X tween on it afterwards, as addTestButton and the export button do.
ButtonPtr ProgressScreen::slidingButton(const std::string& label, float y, float scale) {
    auto b = std::make_shared<Button>(Assets::getTextureByName("buttonNormal"),
                                      Assets::getTextureByName("buttonOver"), label);
    b->setScale(scale);
    b->setPosition(L, y);
    addItem(b);
    tween(b, Config::SLIDE_IN_TIME)->animate(Tween::Prop::X, Main::_instance->centreX());
    return b;
}

// The charts, tabs, status line and export button are not made here, so their members stay null.
void ProgressScreen::buildEmpty(const Layout& l) {
    auto panel = std::make_shared<engine::Quad>(l.width, 230, 0x0E2A10);
    panel->setAlpha(0.78f);
    panel->setPosition(l.left, l.emptyTop);
    panel->setTouchable(false);
    // Added before the texts, so that they are drawn over it.
    content->addChild(panel);
    // Kept only so that dumpState can report where the panel stands.
    message = panel;
    auto title = std::make_shared<engine::TextField>(l.width, 60, EMPTY_TITLE, Main::DISPLAY_FONT,
                                                     40, 0xF5C519);
    title->setPosition(l.left, l.emptyTop + 25);
    auto sentence = std::make_shared<engine::TextField>(l.width - 40, 120, EMPTY_TEXT,
                                                        "Verdana Bold", 22, 0xFFFFFF);
    sentence->setPosition(l.left + 20, l.emptyTop + 90);
    for (const auto& field : {title, sentence}) {
        field->setTouchable(false);
        content->addChild(field);
    }
    playBtn = slidingButton("PLAY", l.emptyTop + 320, 1);
    scope().listen(playBtn, "touchDown", [this](engine::Event&) {
        FXSounds::doPlay("btnSnd");
        leave(Outcome::Play);
    });
    // With the panel's top at 280, PLAY stands at y 600 and this one at 724.
    addTestButton(Main::_instance->centreX(), l.emptyTop + 320 + kStackedButtons, 1);
}

// Makes the views without data; they show a mode only once choose has run. The speed in the titles
// is read here, so it is the one set when the screen opened.
void ProgressScreen::buildCharts(const Layout& l) {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        auto tab = std::make_shared<TabButton>(
            Assets::getTextureByName("tabNormal"), Assets::getTextureByName("tabOver"),
            Assets::getTextureByName("tabChosen"), tabs[i].label);
        // The x is the tab's centre, hence the half width: with the left at 12 the centres are 86,
        // 242, 398 and 554.
        const float x = l.left + kTabWidth / 2 + static_cast<float>(i) * (kTabWidth + kTabGap);
        tab->setPosition(x, l.tabsY);
        // The listener keeps its own copy, as it runs long after this loop.
        const std::string mode = tabs[i].mode;
        scope().listen(tab, "touchDown", [this, mode](engine::Event&) {
            if (leaving_) return;
            FXSounds::doPlay("btnSnd");
            choose(mode);
        });
        content->addChild(tab);
        tabButtons[i] = tab;
    }
    const std::string at = speedSuffix();
    scoreChart = std::make_shared<ChartView>(
        l.width, l.chartHeight,
        ChartView::Look{"SCORE" + at, kScoreColor, "No matches of this mode yet"});
    scoreChart->setPosition(l.left, l.scoreTop);
    timeChart = std::make_shared<ChartView>(
        l.width, l.chartHeight,
        ChartView::Look{"AVERAGE DECISION TIME" + at, kTimeColor, "No decision times yet"});
    timeChart->setPosition(l.left, l.timeTop);
    thresholdChart = std::make_shared<ChartView>(
        l.width, l.chartHeight,
        ChartView::Look{"THRESHOLD", kThresholdColor, "No tests yet: press THRESHOLD TEST"});
    thresholdChart->setPosition(l.left, l.thresholdTop);
    totals = std::make_shared<TotalsView>(l.width, kTotalsHeight);
    totals->setPosition(l.left, l.totalsTop);
    status = std::make_shared<engine::TextField>(l.width, kStatusHeight, "", "Verdana Bold", 15,
                                                 0xFFFFFF);
    status->setPosition(l.left, l.statusTop);
    status->setTouchable(false);
    for (const engine::DisplayObjectPtr& item :
         {engine::DisplayObjectPtr(scoreChart), engine::DisplayObjectPtr(timeChart),
          engine::DisplayObjectPtr(thresholdChart), engine::DisplayObjectPtr(totals),
          engine::DisplayObjectPtr(status)}) {
        content->addChild(item);
    }

    const float middle = Main::_instance->centreX();
    // The pair stands evenly about the middle: centres at 170 and 470 when the middle is 320.
    addTestButton(middle - kButtonOffset, l.buttonY, kButtonScale);
    exportBtn = slidingButton("EXPORT", l.buttonY, kButtonScale);
    tween(exportBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::X, middle + kButtonOffset);
    scope().listen(exportBtn, "touchDown", [this](engine::Event&) {
        if (leaving_) return;
        FXSounds::doPlay("btnSnd");
        exportHistory();
    });
}

// Marks the tab and refills every view for its mode. Ignored over the empty history, which has no
// charts, and for text that is not a mode id; mode_ then keeps its value.
void ProgressScreen::choose(std::string_view mode) {
    if (!scoreChart || !isModeId(mode)) return;
    mode_ = std::string(mode);
    for (std::size_t i = 0; i < tabs.size(); ++i) tabButtons[i]->setChosen(tabs[i].mode == mode);
    // Like with like: the matches played at the game speed set now.
    const MatchHistory& history = SaveLoadGame::history;
    const double speed = Settings::speed();
    scoreChart->show(ProgressChart::of(history, mode_, ChartMetric::score, speed));
    timeChart->show(ProgressChart::of(history, mode_, ChartMetric::decisionTime, speed));
    // A test runs in the Classic mode of the tab's size: a Blitz tab shows those tests too.
    const std::string tested = ThresholdTest::testModeOf(mode_);
    thresholdChart->setTitle("THRESHOLD " + tested + speedSuffix());
    thresholdChart->show(ProgressChart::of(history, tested, ChartMetric::threshold, speed));
    totals->show(ModeTotals::of(history, mode_, speed));
}

// Hands over the whole history, whatever tab and speed are on show, and tells the outcome in the
// status line. The result is kept in export_ for dumpState.
void ProgressScreen::exportHistory() {
    const std::string name = HistoryCsv::fileName(RecordClock::now());
    export_ = Main::_instance->platform().exportFile(name, HistoryCsv::text(SaveLoadGame::history));
    std::string said;
    if (export_->ok) {
        engine::Log::trace("progress: history exported to " + export_->where);
        // A path is split at its last slash to fit two lines: "/a/b/c.csv" reads "Saved c.csv" and
        // "in /a/b". A download, or a name without a slash, has no folder to tell.
        const auto slash = export_->where.rfind('/');
        if (export_->download || slash == std::string::npos) {
            said = "Downloaded " + name;
        } else {
            said = "Saved " + export_->where.substr(slash + 1) + "\nin " +
                   export_->where.substr(0, slash);
        }
    } else {
        engine::Log::warning("progress: the history could not be exported: " + export_->error);
        said = "Could not save the file:\n" + export_->error;
    }
    if (!status) return;
    status->setText(said);
    // A long folder still fits the width in a smaller size.
    std::size_t longest = 0;
    // Measures the longest line. After the last one, end is the text's size and start goes one
    // past it, which ends the loop. "Saved a.csv\nin /tmp" has lines of 11 and 7 characters, so
    // longest is 11.
    for (std::size_t start = 0; start <= said.size();) {
        const std::size_t end = std::min(said.find('\n', start), said.size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    // Set either way, so that a short message after a long one gets the larger size back. A line
    // of exactly 60 characters still keeps 15.
    status->setFontSize(longest > kStatusLineLength ? 12 : 15);
}

// The first call decides: a second press during the slide-out cannot replace the outcome or start
// the tweens again.
void ProgressScreen::leave(Outcome outcome, Record record) {
    if (leaving_) return;
    leaving_ = true;
    action_ = outcome;
    actionRecord_ = std::move(record);
    hideMe();
}

void ProgressScreen::hideMe() {
    // Set here as well, for a call that does not come through leave.
    leaving_ = true;
    Main::_instance->hideSoundUI();
    // Which of these exist depends on the build: no PLAY with charts, no export without them. The
    // listeners go at once, so nothing can be pressed while the buttons slide out.
    for (const auto& b : {backBtn, exportBtn, playBtn, testBtn}) {
        if (!b) continue;
        b->removeEventListeners("touchDown");
        if (b != backBtn) tween(b, Config::SLIDE_IN_TIME)->animate(Tween::Prop::X, R);
    }
    tween(backBtn, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, -100);
    tween(content, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Alpha, 0);
    // The header's tween carries the callback because the header is there in both builds. The
    // other tweens started here last as long.
    tween(header, Config::SLIDE_IN_TIME)->animate(Tween::Prop::Y, -250).onComplete([this] {
        hidden();
    });
}

// Runs at the end of the slide-out, so the next screen is not asked for before then.
void ProgressScreen::hidden() {
    finish(action_, actionRecord_);
}

// Describes the screen as JSON for either build: views that were not made come out as null, and a
// tab without a button as not chosen.
nlohmann::json ProgressScreen::dumpState() const {
    using json = nlohmann::json;
    json out = {{"empty", SaveLoadGame::history.empty()},
                {"tab", mode_.empty() ? json(nullptr) : json(mode_)}};
    json tabList = json::array();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        tabList.push_back({{"label", tabs[i].label},
                           {"mode", tabs[i].mode},
                           {"chosen", tabButtons[i] && tabButtons[i]->chosen()}});
    }
    out["tabs"] = tabList;
    const auto chartOf = [&](const ChartViewPtr& view) -> json {
        if (!view) return nullptr;
        json chart = view->shown().toJson();
        json drawn = json::array();
        // The points are relative to their chart; adding the chart's position turns them into
        // canvas units.
        for (const auto& p : view->points()) drawn.push_back({p.x + view->x(), p.y + view->y()});
        chart["drawn"] = drawn;  // canvas units
        chart["note"] = view->note();
        return chart;
    };
    out["score"] = chartOf(scoreChart);
    out["decisionTime"] = chartOf(timeChart);
    out["threshold"] = chartOf(thresholdChart);
    // Computed afresh from the history for the tested mode, not read from the chart.
    out["thresholdTotals"] =
        thresholdChart ? ThresholdTotals::of(SaveLoadGame::history,
                                             ThresholdTest::testModeOf(mode_), Settings::speed())
                             .toJson()
                       : json(nullptr);
    if (totals) {
        // The totals are counted again here, and "shown" adds what the view itself holds, so the
        // two can be compared.
        json t = ModeTotals::of(SaveLoadGame::history, mode_, Settings::speed()).toJson();
        t["shown"] = totals->values();
        out["totals"] = t;
    } else {
        out["totals"] = nullptr;
    }
    // Where each part stands now, in canvas units: x, y, width, height.
    json parts = json::object();
    // Measured against the base layer, so parts inside content and buttons beside it share one set
    // of coordinates. Parts that were not made are left out, not listed as null.
    const auto place = [&](const char* name, const engine::DisplayObjectPtr& item) {
        if (!item) return;
        const auto b = item->getBounds(RenderEngine::layers[0].get());
        parts[name] = {b.x, b.y, b.width, b.height};
    };
    place("header", header);
    for (std::size_t i = 0; i < tabButtons.size(); ++i) {
        place(tabs[i].mode, tabButtons[i]);
    }
    place("score", scoreChart);
    place("decisionTime", timeChart);
    place("threshold", thresholdChart);
    place("totals", totals);
    place("status", status);
    place("export", exportBtn);
    place("play", playBtn);
    place("test", testBtn);
    place("message", message);
    place("back", backBtn);
    out["layout"] = parts;
    // Null until an export was tried; a failed one is listed too, with its error.
    out["export"] = export_ ? json{{"ok", export_->ok},
                                   {"where", export_->where},
                                   {"error", export_->error},
                                   {"status", status ? status->text() : ""}}
                            : json(nullptr);
    return out;
}

}  // namespace training

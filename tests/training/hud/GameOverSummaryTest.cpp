// The game-over overlay with the match's feedback: the column it lays out on screens of
// every shape, what lies above what, REPLAY and the way back from it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/display/Quad.h"
#include "training/controls/GameOverScreen.h"
#include "training/controls/GameOverSummary.h"
#include "training/controls/TextOutline.h"

namespace training::hud_testing {
namespace {

struct ColumnCase {
    const char* name;
    int sentenceLines, lines, buttons;
    float visibleBottom;
    float panelTop, firstLineY, panelBottom;
    std::vector<float> buttonsY;
};

class Column : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(Column, StacksThePanelAndTheButtonsWithinTheVisibleCanvas) {
    const ColumnCase& c = GetParam();
    const auto l =
        GameOverSummary::layout(228, c.sentenceLines, c.lines, c.buttons, c.visibleBottom);
    EXPECT_FLOAT_EQ(l.panelTop, c.panelTop);
    EXPECT_FLOAT_EQ(l.firstLineY, c.firstLineY);
    EXPECT_FLOAT_EQ(l.panelBottom, c.panelBottom);
    ASSERT_EQ(l.buttonsY.size(), c.buttonsY.size());
    for (std::size_t i = 0; i < c.buttonsY.size(); ++i) {
        EXPECT_FLOAT_EQ(l.buttonsY[i], c.buttonsY[i]) << i;
    }
    // The reason and points boxes (50 high) and the sentence fit in the panel, in order.
    EXPECT_EQ(l.reasonY, l.panelTop + GameOverSummary::PADDING);
    EXPECT_GE(l.pointsY, l.reasonY + 50);
    EXPECT_GE(l.sentenceY, l.pointsY + 50);
    EXPECT_GE(l.firstLineY, l.sentenceY + GameOverSummary::LINE_HEIGHT * c.sentenceLines);
    // The last button ends on the visible canvas, the first one below the panel.
    if (!c.buttonsY.empty()) {
        EXPECT_LE(l.buttonsY.back() + GameOverSummary::BUTTON_HEIGHT / 2, c.visibleBottom);
        EXPECT_GE(l.buttonsY.front() - GameOverSummary::BUTTON_HEIGHT / 2, l.panelBottom);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Column,
    ::testing::Values(
        // 2:3 and taller: the buttons one under the other at their full spacing.
        ColumnCase{"TwoLinesThreeButtons", 2, 4, 3, 960, 228, 416, 556, {616, 720, 824}},
        ColumnCase{"OneLineTwoButtons", 1, 4, 2, 960, 228, 384, 524, {584, 688}},
        ColumnCase{"TallPhone", 2, 4, 3, 1387, 228, 416, 556, {616, 720, 824}},
        // 4:3 (853 units): the buttons close up.
        ColumnCase{"FourThirds", 2, 4, 3, 853, 228, 416, 556, {616, 704.5f, 793}},
        // Shorter still: at their least spacing, and the whole column moves up.
        ColumnCase{"Short", 2, 4, 3, 800, 180, 368, 508, {568, 654, 740}}),
    [](const auto& info) { return std::string(info.param.name); });

class GameOverWithSummary : public HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        addTexture("gameoverheader", 500, 120);
        addTexture("buttonNormal", 420, 104);
        addTexture("buttonOver", 420, 104);
    }
    void open(bool replay) {
        GameOverScreen::MatchCalls match;
        match.restartGame = [this] { calls.push_back("restartGame"); };
        match.replay = [this](std::function<void()> done) {
            calls.push_back("replay");
            replayDone = std::move(done);
        };
        GameOverFeedback feedback{
            "The pass ran through a defender's reach.",
            {"Passes: 3", "Good decisions: 2 of 3", "Average quality: 61 of 100",
             "Decision time: 1.4 s average, 0.8 s fastest"},
            lanes,
            replay};
        overlay =
            std::make_shared<GameOverScreen>(GameOverRecord{"BALL INTERCEPTED", 420, "dobetter"},
                                             std::move(match), nullptr, feedback);
        RenderEngine::addItem(overlay, RenderEngine::UI);
    }
    std::vector<std::string> visibleTexts() const {
        std::vector<std::string> out;
        const std::function<void(const engine::DisplayObject&)> walk =
            [&](const engine::DisplayObject& o) {
                if (!o.visible()) return;
                if (const auto* t = dynamic_cast<const engine::TextField*>(&o)) {
                    out.push_back(t->text());
                }
                if (const auto* s = dynamic_cast<const engine::Sprite*>(&o)) {
                    for (const auto& child : s->children()) walk(*child);
                }
            };
        walk(*overlay);
        return out;
    }

    std::shared_ptr<engine::Sprite> lanes = std::make_shared<engine::Sprite>();
    std::shared_ptr<GameOverScreen> overlay;
    std::vector<std::string> calls;
    std::function<void()> replayDone;
};

TEST_F(GameOverWithSummary, PanelUnderTheLanesUnderTheTextsThenTheButtons) {
    open(true);
    runSeconds(1.2);
    const auto& o = *overlay;
    ASSERT_TRUE(o.summary);
    // Header, the summary (panel, lanes, sentence, lines), the reason and points above it.
    EXPECT_EQ(o.getChildAt(0), o.header);
    EXPECT_EQ(o.getChildAt(1), o.summary);
    EXPECT_EQ(o.getChildAt(2), o.reasonText);
    EXPECT_EQ(o.getChildAt(3), o.pointsText);
    EXPECT_EQ(o.summary->getChildAt(0), o.summary->panel);
    EXPECT_EQ(o.summary->getChildAt(1), lanes);
    const auto& summary = *o.summary;
    EXPECT_GT(summary.getChildIndex(summary.sentenceText.get()), 1);
    // Every text over the lanes has the dark outline, the overlay's reason and points too, and
    // the summary holds nothing above the lanes but its texts.
    std::vector<const engine::TextField*> texts{o.reasonText.get(), o.pointsText.get()};
    for (int i = 2; i < summary.numChildren(); ++i) {
        const auto* t = dynamic_cast<const engine::TextField*>(summary.getChildAt(i).get());
        ASSERT_NE(t, nullptr) << "child " << i;
        texts.push_back(t);
    }
    EXPECT_EQ(texts.size(), 2u + 1 + 4);
    for (const auto* t : texts) {
        EXPECT_EQ(t->outlineWidth(), TextOutline::WIDTH) << t->text();
        EXPECT_EQ(t->outlineColor(), TextOutline::COLOR) << t->text();
    }
    // The panel is a dimmed band behind every text of the column, centred.
    const auto& panel = *o.summary->panel;
    EXPECT_FLOAT_EQ(panel.x() + panel.quadWidth() / 2, 320);
    EXPECT_LT(panel.alpha(), 1);
    EXPECT_GT(panel.alpha(), 0.4f);
    EXPECT_LE(panel.y(), o.reasonText->y());
    EXPECT_GE(panel.y() + panel.quadHeight(),
              o.summary->lineTexts.back()->y() + o.summary->lineTexts.back()->boxHeight());
    EXPECT_GT(o.reasonText->y(), o.header->y() + o.header->height());
    EXPECT_LT(o.pointsText->y(), o.summary->sentenceText->y());
    EXPECT_EQ(o.summary->lineTexts.size(), 4u);
    // REPLAY, PLAY AGAIN, MAIN MENU under the panel, in place.
    ASSERT_TRUE(o.replayBtn);
    EXPECT_EQ(*o.replayBtn->labelText(), "REPLAY");
    EXPECT_NEAR(o.replayBtn->x(), 320, 1e-3);
    EXPECT_GT(o.replayBtn->y(), panel.y() + panel.quadHeight());
    EXPECT_LT(o.replayBtn->y(), o.playAgainBtn->y());
    EXPECT_LT(o.playAgainBtn->y(), o.mainMenuBtn->y());
    EXPECT_NEAR(o.summary->alpha(), 1, 1e-6);
}

TEST_F(GameOverWithSummary, ReplayShowsOnlyTheLanesThenEverythingAsItWas) {
    open(true);
    runSeconds(1.5);
    const auto before = visibleTexts();
    ASSERT_FALSE(before.empty());
    tap(overlay->replayBtn->x(), overlay->replayBtn->y());
    EXPECT_EQ(calls, std::vector<std::string>{"replay"});
    EXPECT_EQ(playsOf("btnSnd").size(), 1u);
    EXPECT_TRUE(overlay->replaying());
    EXPECT_TRUE(visibleTexts().empty());
    EXPECT_TRUE(lanes->visible());
    EXPECT_TRUE(overlay->summary->visible());
    EXPECT_FALSE(overlay->summary->panel->visible());
    // No button answers while the replay runs.
    tap(320, overlay->playAgainBtn->y());
    EXPECT_EQ(calls, std::vector<std::string>{"replay"});
    EXPECT_EQ(overlay->hideFlag, GameOverScreen::Choice::None);

    ASSERT_TRUE(replayDone);
    replayDone();
    EXPECT_FALSE(overlay->replaying());
    EXPECT_EQ(visibleTexts(), before);
    EXPECT_TRUE(overlay->summary->panel->visible());
    // And it can be watched again.
    tap(overlay->replayBtn->x(), overlay->replayBtn->y());
    EXPECT_EQ(calls, (std::vector<std::string>{"replay", "replay"}));
}

TEST_F(GameOverWithSummary, WithoutReplayTheTwoButtonsFollowThePanel) {
    open(false);
    runSeconds(1.2);
    EXPECT_FALSE(overlay->replayBtn);
    const auto& panel = *overlay->summary->panel;
    EXPECT_NEAR(overlay->playAgainBtn->y() - GameOverSummary::BUTTON_HEIGHT / 2,
                panel.y() + panel.quadHeight() + 8, 1e-3);
    EXPECT_NEAR(overlay->mainMenuBtn->y() - overlay->playAgainBtn->y(),
                GameOverSummary::BUTTON_HEIGHT, 1e-3);
}

TEST_F(GameOverWithSummary, LeavingFadesTheSummaryAndSlidesReplayOut) {
    open(true);
    runSeconds(1.2);
    tap(320, overlay->playAgainBtn->y());
    runSeconds(0.4);
    EXPECT_EQ(overlay->summary->alpha(), 0);
    EXPECT_LT(overlay->replayBtn->x(), 320);
    runSeconds(0.5);
    EXPECT_EQ(calls, std::vector<std::string>{"restartGame"});
}

}  // namespace
}  // namespace training::hud_testing

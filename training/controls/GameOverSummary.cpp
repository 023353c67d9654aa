/*
 * Works out where the game-over column goes and builds the part of it that explains the end.
 * `layout` only computes: from the line and button counts it derives every height, and its result
 * is handed to the constructor, which places the panel, the pitch drawing and the texts. Both use
 * `lineHeight`, so the room reserved for the texts matches the boxes made for them. `setReplaying`
 * later hides and shows the same children.
 */
#include "training/controls/GameOverSummary.h"

#include <algorithm>

#include "training/controls/TextOutline.h"
#include "training/feedback/GameOverTexts.h"
#include "training/settings/Settings.h"
#include "training/settings/TextFit.h"

namespace training {

namespace {

// The overlay's reason and points boxes, as the overlay makes them.
float resultBox() {
    return Settings::scaled(50);
}
constexpr float kGap = 4;

engine::TextFieldPtr summaryText(const std::string& text, float height, float centreX, float y,
                                 std::uint32_t color) {
    auto field = std::make_shared<engine::TextField>(
        GameOverTexts::TEXT_WIDTH, height, text, GameOverTexts::FONT,
        Settings::scaled(GameOverTexts::TEXT_SIZE), color);
    TextFit::applyTextScale(*field, GameOverTexts::TEXT_SIZE);
    field->setHAlign(engine::HAlign::Center);
    field->setVAlign(engine::VAlign::Center);
    field->setTouchable(false);
    // x is the left edge of the box, so half its width is taken off to centre the text on
    // `centreX`.
    field->setPosition(centreX - GameOverTexts::TEXT_WIDTH / 2, y);
    return field;
}

}  // namespace

float GameOverSummary::lineHeight() {
    return Settings::scaled(LINE_HEIGHT);
}

// Counts line breaks plus one: "a\nb" gives 2, and a break at the very end adds an empty line.
// Empty text gives 0, which drops the sentence and its gap.
int GameOverSummary::lineCount(const std::string& text) {
    if (text.empty()) return 0;
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

GameOverSummary::Layout GameOverSummary::layout(float top, int sentenceLines, int lines,
                                                int buttons, float visibleBottom) {
    Layout l;
    l.panelTop = top;
    l.reasonY = top + PADDING;
    l.pointsY = l.reasonY + resultBox() + kGap;
    l.sentenceY = l.pointsY + resultBox() + kGap;
    // Without a sentence the first line starts at `sentenceY` itself, with no second gap; negative
    // counts are taken as 0.
    l.firstLineY = l.sentenceY + lineHeight() * static_cast<float>(std::max(0, sentenceLines)) +
                   (sentenceLines > 0 ? kGap : 0);
    l.panelBottom = l.firstLineY + lineHeight() * static_cast<float>(std::max(0, lines)) + PADDING;
    if (buttons <= 0) return l;

    // Button positions are centres, hence the half heights here and in `room`, the distance left
    // between the first and the last centre.
    const float first = l.panelBottom + kGap * 2 + BUTTON_HEIGHT / 2;
    const float room = visibleBottom - MARGIN - BUTTON_HEIGHT / 2 - first;
    float spacing = BUTTON_HEIGHT;
    if (buttons > 1) {
        // With the first centre at 500, the visible bottom at 660 and three buttons, `room` is
        // 100; 50 each is too tight, so the spacing becomes 86. The last centre would be 672
        // instead of 600, so all moves up by 72, to 428, 514 and 600.
        spacing =
            std::clamp(room / static_cast<float>(buttons - 1), MIN_BUTTON_SPACING, BUTTON_HEIGHT);
    }
    // What is still too low after closing up moves the whole column up.
    const float over =
        std::max(0.0f, first + spacing * static_cast<float>(buttons - 1) - (first + room));
    for (float* y :
         {&l.panelTop, &l.panelBottom, &l.reasonY, &l.pointsY, &l.sentenceY, &l.firstLineY}) {
        *y -= over;
    }
    for (int i = 0; i < buttons; ++i) {
        l.buttonsY.push_back(first - over + spacing * static_cast<float>(i));
    }
    return l;
}

GameOverSummary::GameOverSummary(const GameOverFeedback& feedback, const Layout& layout,
                                 float centreX) {
    setTouchable(false);
    panel = std::make_shared<engine::Quad>(PANEL_WIDTH, layout.panelBottom - layout.panelTop,
                                           PANEL_COLOR);
    panel->setPosition(centreX - PANEL_WIDTH / 2, layout.panelTop);
    panel->setAlpha(PANEL_ALPHA);
    panel->setTouchable(false);
    addChild(panel);
    // On the panel, under every text: the lanes read at full strength, the figures dimmed.
    pitch = feedback.pitch;
    if (pitch) addChild(pitch);

    // The counts given to `layout` must come from this same feedback, or the texts run past the
    // panel.
    const int sentenceLines = lineCount(feedback.sentence);
    if (sentenceLines > 0) {
        sentenceText =
            summaryText(feedback.sentence, lineHeight() * static_cast<float>(sentenceLines),
                        centreX, layout.sentenceY, SENTENCE_COLOR);
        TextOutline::apply(*sentenceText);
        addChild(sentenceText);
    }
    float y = layout.firstLineY;
    for (const std::string& line : feedback.lines) {
        lineTexts.push_back(summaryText(line, lineHeight(), centreX, y, LINE_COLOR));
        TextOutline::apply(*lineTexts.back());
        addChild(lineTexts.back());
        y += lineHeight();
    }
}

void GameOverSummary::setReplaying(bool replaying) {
    for (const auto& child : children()) {
        // Without a pitch drawing `pitch` is null and matches no child, so everything hides.
        if (child != pitch) child->setVisible(!replaying);
    }
}

}  // namespace training

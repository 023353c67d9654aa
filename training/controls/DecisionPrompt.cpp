/*
 * Shows one line at a time and keeps a laid-out field for each text it has met. The constructor
 * makes the first line, empty and hidden. show() finds or fills the line for its text and swaps it
 * into the tree, with current_ naming the line attached, and hide() changes only the visibility.
 */
#include "training/controls/DecisionPrompt.h"

#include "training/settings/Settings.h"

namespace training {

DecisionPrompt::DecisionPrompt(float x, float width) : width_(width) {
    addLine();
    setPosition(x, 0);
    setTouchable(false);
    setVisible(false);
}

// numLines_ must be below MAX_LINES here, which show() tests before calling. The text scale is
// read now, so a line keeps the size it was made with.
void DecisionPrompt::addLine() {
    auto& line = lines_[numLines_++];
    line.field = std::make_shared<engine::TextField>(width_, BOX_HEIGHT * Settings::textScale(), "",
                                                     FONT, Settings::scaled(TEXT_SIZE), COLOR);
    line.field->setHAlign(engine::HAlign::Center);
    line.field->setVAlign(engine::VAlign::Center);
    line.field->setTouchable(false);
    TextOutline::apply(*line.field);
    addChild(line.field);
}

void DecisionPrompt::attach(std::size_t line) {
    addChild(lines_[line].field);
}

void DecisionPrompt::detach(std::size_t line) {
    removeChild(lines_[line].field);
}

void DecisionPrompt::show(std::string_view text, float y) {
    std::size_t line = 0;
    while (line < numLines_ && lines_[line].field->text() != text) ++line;
    if (line == numLines_) {
        // A text not seen yet: the line never shown takes it, else a new one, else (all kept
        // lines taken) the one shown.
        if (!textField()->text().empty() && numLines_ < MAX_LINES) {
            detach(current_);
            addLine();
            current_ = numLines_ - 1;
        }
        lines_[current_].field->setText(std::string(text));
    } else if (line != current_) {
        detach(current_);
        attach(line);
        current_ = line;
    }
    setY(y);
    setVisible(true);
}

void DecisionPrompt::hide() {
    setVisible(false);
}

std::optional<std::string> DecisionPrompt::shown() const {
    if (!visible()) return std::nullopt;
    return textField()->text();
}

}  // namespace training

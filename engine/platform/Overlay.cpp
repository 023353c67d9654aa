/*
 * Shows a spinner and two text fields above the game. The constructor adds the spinner to the
 * juggler, whose time steps turn it, and the destructor removes it, so the juggler must outlive
 * the overlay. Positions are set only in layout, which has to run again whenever the viewport
 * changes.
 */
#include "engine/platform/Overlay.h"

#include <numbers>
#include <string>

#include "engine/anim/Animatable.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Quad.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr int kSpokes = 12;
constexpr float kInnerRadius = 18, kOuterRadius = 46, kSpokeWidth = 10;
constexpr double kTurnSeconds = 1.0;  // one full turn, in kSpokes ticks

}  // namespace

// A ring of spokes fading from head to tail that turns one spoke at a time, so it reads as
// busy even when frames are slow. Its origin is its centre.
class Overlay::Spinner : public Sprite, public Animatable {
  public:
    Spinner() {
        for (int i = 0; i < kSpokes; ++i) {
            auto spoke = std::make_shared<Quad>(kSpokeWidth, kOuterRadius - kInnerRadius, 0xffffff);
            spoke->setPivotX(kSpokeWidth / 2);
            // The pivot lies beyond the quad's 28-unit height, so the spoke swings around the
            // ring's centre and covers radius 18 to 46.
            spoke->setPivotY(kOuterRadius);
            spoke->setRotation(float(i) * 2 * std::numbers::pi_v<float> / kSpokes);
            // Spoke 0 gets alpha 0.2 and spoke 11 gets 1.0, because the divisor is kSpokes - 1.
            spoke->setAlpha(0.2f + 0.8f * float(i) / (kSpokes - 1));
            spoke->setTouchable(false);
            addChild(spoke);
        }
        setTouchable(false);
    }

    void advanceTime(double seconds) override {
        // A hidden spinner stops counting time, so it resumes from the same spoke.
        if (!visible()) return;
        elapsed_ += seconds;
        // Truncation makes the turn jump in steps: 0.3 s gives 3.6, so tick 3, a quarter turn.
        const auto tick = static_cast<long long>(elapsed_ * kSpokes / kTurnSeconds);
        setRotation(float(tick % kSpokes) * 2 * std::numbers::pi_v<float> / kSpokes);
    }

  private:
    double elapsed_ = 0;
};

Overlay::Overlay(Juggler& juggler) : spinner_(std::make_shared<Spinner>()), juggler_(juggler) {
    addChild(spinner_);
    juggler_.add(spinner_);
    for (auto& field : fields_) {
        field = std::make_shared<TextField>(600, 120, "", "", 44, 0xffffff);
        field->setVisible(false);
        field->setTouchable(false);
        addChild(field);
    }
    setTouchable(false);
}

Overlay::~Overlay() {
    // Spinner has two bases; the cast selects its Animatable part for the juggler.
    juggler_.remove(static_cast<const Animatable*>(spinner_.get()));
}

void Overlay::showLoading() {
    spinner_->setVisible(true);
}
void Overlay::hideLoading() {
    spinner_->setVisible(false);
}
bool Overlay::loadingVisible() const {
    return spinner_->visible();
}
DisplayObject& Overlay::loadingIndicator() const {
    return *spinner_;
}

TextFieldPtr Overlay::textFieldPtr(int index) const {
    if (index < 0 || index >= kTextFields) {
        ENGINE_MISUSE("Overlay: there is no text field " + std::to_string(index) +
                      "; using field 0");
        // Reached only while misuse is not fatal; it keeps the array access in range.
        index = 0;
    }
    return fields_[static_cast<std::size_t>(index)];
}

TextField& Overlay::textField(int index) const {
    return *textFieldPtr(index);
}

void Overlay::setFont(const std::string& fontName) {
    for (const auto& field : fields_) field->setFontName(fontName);
}

void Overlay::layout(const Viewport& viewport) {
    const auto left = static_cast<float>(viewport.visibleX);
    const auto width = static_cast<float>(viewport.visibleWidth);
    const auto middle = static_cast<float>(viewport.visibleY + viewport.visibleHeight / 2);
    spinner_->setPosition(left + width / 2, middle);
    // Unlike the spinner, a field is placed by its top left corner, so half the box is subtracted:
    // 600 wide in 1000 starts 200 from the left.
    fields_[0]->setPosition(left + (width - fields_[0]->boxWidth()) / 2,
                            middle - fields_[0]->boxHeight() / 2);
    fields_[1]->setPosition(left + (width - fields_[1]->boxWidth()) / 2,
                            static_cast<float>(viewport.visibleY) + 110);
}

}  // namespace engine

/*
 * Checks the two things a TextField promises to whoever draws it: a revision number that changes
 * when the look of its text may have changed, and bounds that follow from its box. The revision
 * cases each apply one setter to the same starting field and compare the number before and after.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/display/TextField.h"

namespace engine {
namespace {

struct RevisionCase {
    const char* name;
    std::function<void(TextField&)> change;
    bool bumps;
};

class TextFieldRevision : public ::testing::TestWithParam<RevisionCase> {};

TEST_P(TextFieldRevision, BumpsOnlyOnARealChange) {
    TextField field(100, 40, "SCORE", "Verdana Bold", 32, 0x38761d);
    const unsigned before = field.revision();
    GetParam().change(field);
    // Compares for a difference and not for a step of one, so a setter may raise the number by
    // more.
    EXPECT_EQ(field.revision() != before, GetParam().bumps);
}

// The unchanged values repeat those given to the constructor above. Moving the field changes where
// the text stands but not how it looks, so the revision stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFieldRevision,
    ::testing::Values(
        RevisionCase{"NewText", [](TextField& f) { f.setText("0"); }, true},
        RevisionCase{"SameText", [](TextField& f) { f.setText("SCORE"); }, false},
        RevisionCase{"NewFont", [](TextField& f) { f.setFontName("BorisBlackBloxx"); }, true},
        RevisionCase{"NewSize", [](TextField& f) { f.setFontSize(24); }, true},
        RevisionCase{"SameSize", [](TextField& f) { f.setFontSize(32); }, false},
        RevisionCase{"NewColour", [](TextField& f) { f.setColor(0xffffff); }, true},
        RevisionCase{"NewAlignment", [](TextField& f) { f.setHAlign(HAlign::Left); }, true},
        RevisionCase{"NewBox", [](TextField& f) { f.setBoxSize(50, 40); }, true},
        RevisionCase{"Moved", [](TextField& f) { f.setPosition(3, 4); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextField, BoundsAreItsBox) {
    TextField field(120, 30);
    field.setPosition(10, 0);
    field.setScale(2);
    const Rectangle b = field.getBounds(nullptr);
    EXPECT_EQ(b, (Rectangle{10, 0, 240, 60}));
    // Called on the field itself, hitTest takes local coordinates: x 121 misses the box of 120,
    // although the scaled field is 240 wide in its parent.
    EXPECT_EQ(field.hitTest({119, 29}), &field);
    EXPECT_EQ(field.hitTest({121, 5}), nullptr);
}

}  // namespace
}  // namespace engine

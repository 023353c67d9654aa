/*
 * Checks the wording of the game-over panel without running a match. The reason strings the match
 * reports go through the sentence lookup, and the resulting sentences are then measured together
 * with summary lines for extreme, single-decision and empty logs. Widths come from the real font,
 * so a longer wording or another font can fail here. The format of decision times is checked
 * separately.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "training/feedback/GameOverTexts.h"

namespace training {
namespace {

// Both the lookup test and the width test loop over this list, so a reason left out of it gets
// neither check.
const char* const kReasons[] = {"TIME OVER", "YOUR TIME RAN OUT!", "BALL INTERCEPTED", "BALL LOST",
                                "WRONG POSITION"};

// Empty text gives no lines at all, and a final newline adds no empty one.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Pen advance of one line of ASCII text, as the text layout sets it.
float widthOf(const engine::Font& font, const std::string& line, float size) {
    float w = 0;
    // No glyph yet, so the first character gets no kerning.
    int previous = -1;
    for (const char ch : line) {
        // Going through unsigned char keeps a negative char from turning into a huge code point.
        const int g = font.glyphIndex(static_cast<char32_t>(static_cast<unsigned char>(ch)));
        if (previous >= 0) w += font.kerning(previous, g, size);
        w += font.advance(g, size);
        previous = g;
    }
    return w;
}

TEST(GameOverTextsTest, EveryReasonHasItsOwnSentence) {
    std::set<std::string_view> seen;
    for (const char* reason : kReasons) {
        const auto s = GameOverTexts::reasonSentence(reason);
        EXPECT_FALSE(s.empty()) << reason;
        EXPECT_TRUE(seen.insert(s).second) << reason << ": the same sentence twice";
        EXPECT_EQ(s.back(), '.') << reason;
    }
    EXPECT_EQ(GameOverTexts::reasonSentence("BALL INTERCEPTED"),
              "The pass ran through a defender's reach.");
    // The reasons are matched as the match writes them.
    EXPECT_TRUE(GameOverTexts::reasonSentence("ball intercepted").empty());
    EXPECT_TRUE(GameOverTexts::reasonSentence("BALL INTERCEPTED.").empty());
    EXPECT_TRUE(GameOverTexts::reasonSentence("").empty());
}

TEST(GameOverTextsTest, SentencesAndSummaryLinesFitThePanel) {
    std::vector<std::string> lines;
    for (const char* reason : kReasons) {
        const auto sentence = linesOf(GameOverTexts::reasonSentence(reason));
        EXPECT_LE(sentence.size(), 2u) << reason;
        lines.insert(lines.end(), sentence.begin(), sentence.end());
    }
    // The widest summary a long match can give.
    const DecisionSummary widest{256, 256, 100.0, 10049.0, 9999};
    for (const auto& l : GameOverTexts::summaryLines(1000, widest)) lines.push_back(l);
    // One decision with no value in the last field, then an empty summary, so the wording for
    // absent values is measured too.
    for (const auto& l : GameOverTexts::summaryLines(1000, {1, 0, 0.0, 7000.0, std::nullopt})) {
        lines.push_back(l);
    }
    for (const auto& l : GameOverTexts::summaryLines(0, {})) lines.push_back(l);

    const std::string fonts = std::string(TAMSINOR_TEST_ASSETS) + "/sd/fonts/";
    std::ifstream names(fonts + "fonts.json");
    ASSERT_TRUE(names) << fonts;
    const std::string file = nlohmann::json::parse(names).at(GameOverTexts::FONT);
    std::string error;
    const auto font = engine::Font::load(fonts + file, &error);
    ASSERT_TRUE(font) << error;
    for (const auto& l : lines) {
        EXPECT_LE(widthOf(*font, l, GameOverTexts::TEXT_SIZE), GameOverTexts::TEXT_WIDTH)
            << file << ": \"" << l << "\"";
    }
}

// Rounding is to whole tenths: 2450 ms is 24.5 tenths and gives 2.5, where rounding half to even
// would give 2.4. 59960 ms is 599.6 tenths and stays in seconds as 60.0, with no minutes.
TEST(GameOverTextsTest, SecondsWithOneDecimalRoundedHalfUp) {
    const std::pair<double, const char*> cases[] = {
        {0, "0.0 s"},           {49, "0.0 s"},     {50, "0.1 s"},
        {2449.9, "2.4 s"},      {2450, "2.5 s"},   {7000, "7.0 s"},
        {10000.0 / 3, "3.3 s"}, {12345, "12.3 s"}, {59960, "60.0 s"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(GameOverTexts::seconds(ms), text) << ms;
}

}  // namespace
}  // namespace training

/*
 * Checks the string-literal scanner, then the cut font faces the game is delivered with. The
 * parameterized cases feed stringLiterals small sources; the glyph test takes the texts under
 * training/ from sourceTexts and looks up their characters in each delivered face. faces() loads
 * each delivered face next to the installed full one, and the last two tests compare the pair,
 * once for equal drawing and once for a real cut in characters and file size.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/SourceTexts.h"
#include "engine/assets/FontTable.h"
#include "engine/text/Font.h"
#include "engine/text/Utf8.h"
#include "tests/assets/DeliveredAssets.h"

namespace assets::test {
namespace {

using engine::Font;
using FontPtr = std::shared_ptr<const Font>;

// Every delivered face by the name the texts use, and the Debian file it was cut from.
struct Face {
    std::string name, file;
    // full stays null when the file is not among the known sources or fails to load; tests that
    // compare the two assert on it first.
    FontPtr delivered, full;
};

// Throws instead of asserting, since gtest's fatal assertions need a function returning void; the
// exception fails the calling test.
std::vector<Face> faces() {
    const std::map<std::string, std::string> sources = {
        {"DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
        {"LeagueSpartan-Black.otf",
         "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf"}};
    std::string error;
    const auto table = engine::FontTable::load(sdFolder() + "/fonts", &error);
    if (!table) throw std::runtime_error(error);
    std::vector<Face> found;
    for (const auto& e : table->entries) {
        const std::string file = std::filesystem::path(e.path).filename().string();
        Face f{e.name, file, Font::load(e.path, &error), nullptr};
        if (!f.delivered) throw std::runtime_error(e.path + ": " + error);
        // Looked up by file name, not by the name the texts use. A failed load is not thrown here,
        // because the glyph test needs only the delivered face.
        if (const auto it = sources.find(file); it != sources.end())
            f.full = Font::load(it->second, &error);
        found.push_back(std::move(f));
    }
    return found;
}

// Pads to at least four digits: 0xC6 becomes U+00C6.
std::string hex(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

struct LiteralCase {
    const char* what;
    const char* source;
    std::vector<std::string> texts;
};

// gtest finds this by argument-dependent lookup and prints the case's short name instead of the
// struct's bytes.
void PrintTo(const LiteralCase& c, std::ostream* os) {
    *os << c.what;
}

class Literals : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(Literals, AreTheTextsTheSourceSpells) {
    EXPECT_EQ(stringLiterals(GetParam().source), GetParam().texts);
}

// The lambda at the end names each test after its what field, so those must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    SourceTexts, Literals,
    ::testing::Values(
        LiteralCase{"Plain", R"(label("PLAY", "MISSIONS");)", {"PLAY", "MISSIONS"}},
        LiteralCase{
            "Comments", "a(\"A\"); // \"not\" it's\n/* \"no\" isn't */ b(\"B\");", {"A", "B"}},
        LiteralCase{"CharacterLiterals", R"(if (c == '"') out += '\''; s = "x";)", {"x"}},
        LiteralCase{"DigitSeparators", R"(n = 1'000'000; s = "k'";)", {"k'"}},
        LiteralCase{"Escapes", R"(s = "Points:\n\"40\"\\";)", {"Points:\n\"40\"\\"}},
        LiteralCase{"RawStrings",
                    "j = R\"({\"runs\": 1})\"; k = R\"x(a)\"b)x\";",
                    {"{\"runs\": 1}", "a)\"b"}},
        LiteralCase{"NotRawAfterAName", R"(BAR"x")", {"x"}},
        LiteralCase{"Utf8", "s = u8\"caf\xc3\xa9\";", {"caf\xc3\xa9"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SourceTexts, NumericEscapesAndBrokenLiteralsAreRefusedWithTheirPlace) {
    // Each source has its bad literal on the second line, so a message starting with x.cpp:2:
    // shows that the newline after a(); was counted. The doubled backslashes leave the escape
    // itself in the scanned text.
    for (const char* source : {"a();\ns = \"caf\\xc3\\xa9\";", "a();\ns = \"\\u00e9\";",
                               "a();\ns = \"\\351\";", "a();\ns = \"no end\n\";"}) {
        try {
            stringLiterals(source, "x.cpp");
            ADD_FAILURE() << "taken: " << source;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("x.cpp:2: ", 0), 0u) << e.what();
        }
    }
}

// What the game shows is spelled in training/'s sources: each of those texts, and all of
// printable ASCII (names, numbers, anything typed), has its glyphs in both delivered faces.
TEST(DeliveredFonts, EveryTextOfTheGameHasItsGlyphsInBothFaces) {
    const auto texts = sourceTexts({std::filesystem::path(TAMSINOR_SOURCE_DIR) / "training"});
    // Guards against passing on too little: a walk that missed the sources would leave only ASCII
    // to check.
    for (const char* shown : {"PLAY", "HOW TO PLAY", "TIME OVER", "PROGRESS", "Points"}) {
        bool found = false;
        for (const auto& t : texts) found = found || t.find(shown) != std::string::npos;
        EXPECT_TRUE(found) << "the walk missed \"" << shown << "\"";
    }
    std::vector<std::string> all = texts;
    std::string ascii;
    for (char c = 0x20; c <= 0x7E; ++c) ascii += c;
    all.push_back(ascii);
    const auto delivered = faces();
    ASSERT_EQ(delivered.size(), 2u);
    for (const auto& face : delivered) {
        int missing = 0;
        for (const auto& text : all) {
            for (char32_t c : engine::decodeUtf8(text)) {
                // Glyph index 0 is the font's missing-glyph entry. Control characters, such as a
                // newline inside a text, are skipped because they need no glyph.
                if (c < 0x20 || face.delivered->glyphIndex(c) != 0) continue;
                // Only the first ten gaps are listed one by one; counting goes on, and the check
                // after the loops reports the total.
                if (++missing <= 10)
                    ADD_FAILURE() << face.file << " has no glyph for " << hex(c) << " of \"" << text
                                  << "\"";
            }
        }
        EXPECT_EQ(missing, 0) << face.file;
    }
}

// The cut changes nothing the game draws: metrics, advances, kerning and glyph shapes of
// printable ASCII are those of the full face.
TEST(DeliveredFonts, DrawPrintableAsciiAsTheFullFaces) {
    constexpr float size = 40;
    for (const auto& face : faces()) {
        ASSERT_NE(face.full, nullptr) << "no full face for " << face.file;
        SCOPED_TRACE(face.file);
        const auto a = face.delivered->metrics(size), b = face.full->metrics(size);
        EXPECT_FLOAT_EQ(a.ascent, b.ascent);
        EXPECT_FLOAT_EQ(a.descent, b.descent);
        EXPECT_FLOAT_EQ(a.lineGap, b.lineGap);
        int kerned = 0;
        for (char32_t l = 0x20; l <= 0x7E; ++l) {
            // Each face is asked for its own index, because cutting a font may renumber its
            // glyphs.
            const int dl = face.delivered->glyphIndex(l), fl = face.full->glyphIndex(l);
            EXPECT_FLOAT_EQ(face.delivered->advance(dl, size), face.full->advance(fl, size))
                << hex(l);
            const auto gd = face.delivered->rasterize(dl, size);
            const auto gf = face.full->rasterize(fl, size);
            EXPECT_EQ(gd.coverage, gf.coverage) << hex(l);
            EXPECT_EQ(gd.xOffset, gf.xOffset) << hex(l);
            EXPECT_EQ(gd.yOffset, gf.yOffset) << hex(l);
            // Kerning depends on the order of the two letters, so each face goes through all 95 x
            // 95 = 9025 ordered pairs.
            for (char32_t r = 0x20; r <= 0x7E; ++r) {
                const float k = face.full->kerning(fl, face.full->glyphIndex(r), size);
                // Adds 1 for each pair the full face kerns. The recorded total shows whether the
                // comparison had any kerning to compare.
                kerned += k != 0;
                EXPECT_FLOAT_EQ(face.delivered->kerning(dl, face.delivered->glyphIndex(r), size), k)
                    << hex(l) << " " << hex(r);
            }
        }
        RecordProperty(face.file + " kerned pairs", kerned);
    }
}

// Cut, not copied: a letter the full face has and no text uses is gone, and the file is a
// small part of the full face.
TEST(DeliveredFonts, AreCutToTheGamesCharacters) {
    constexpr char32_t kUnused = 0x00C6;  // Æ
    for (const auto& face : faces()) {
        ASSERT_NE(face.full, nullptr) << face.file;
        // If the full face lacked the letter too, its absence from the cut face would prove
        // nothing.
        ASSERT_NE(face.full->glyphIndex(kUnused), 0) << face.file;
        EXPECT_EQ(face.delivered->glyphIndex(kUnused), 0) << face.file;
        const auto size = std::filesystem::file_size(sdFolder() + "/fonts/" + face.file);
        EXPECT_LT(size, 40u * 1024) << face.file;
    }
}

}  // namespace
}  // namespace assets::test

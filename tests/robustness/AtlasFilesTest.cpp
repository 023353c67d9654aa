// Atlas descriptions as a hostile tester writes them: every number is range-checked where it
// is read, and no text reaches the XML parser's recursion deeper than an atlas can be.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AtlasDescription.h"

namespace engine {
namespace {

// One SubTexture and its expected fate: kept as an entry, or left out with a message that contains
// the given text.
struct AtlasCase {
    const char* label;
    std::string subTexture;  // attributes of one SubTexture
    std::string skipped;     // empty: the entry is kept
};

// The attributes go in as they are, so each case brings its own quotes and can hold any damaged
// value.
std::string atlas(const std::string& attributes) {
    return "<TextureAtlas imagePath=\"ui.png\"><SubTexture name=\"a\" " + attributes +
           "/></TextureAtlas>";
}

// A bad number costs only its own entry; the description itself is still returned. The sizes step
// past one type after another: 1e39 is over the largest float (about 3.4e38), 3e9 over the largest
// 32-bit int (2147483647) and 1e400 over the largest double (about 1.8e308). The first two can
// still be read as a double and fail the 65536 limit, while the last counts as not a number.
TEST(AtlasFiles, EntryNumbersAreRangeChecked) {
    const AtlasCase cases[] = {
        {"a good entry", "x=\"0\" y=\"4\" width=\"16\" height=\"8\"", ""},
        {"a width past float", "x=\"0\" y=\"0\" width=\"1e39\" height=\"8\"",
         "width 1e39 is beyond 65536 pixels"},
        {"a width past int", "x=\"0\" y=\"0\" width=\"3e9\" height=\"8\"",
         "width 3e9 is beyond 65536 pixels"},
        {"an x past int", "x=\"2147483648\" y=\"0\" width=\"1\" height=\"1\"",
         "x 2147483648 is beyond"},
        {"a frame offset past float",
         "x=\"0\" y=\"0\" width=\"4\" height=\"4\" frameX=\"-1e300\" "
         "frameWidth=\"4\" frameHeight=\"4\"",
         "frameX -1e300 is beyond"},
        {"past double", "x=\"0\" y=\"0\" width=\"1e400\" height=\"8\"",
         "width '1e400' is not a number"},
        {"not a number", "x=\"0\" y=\"0\" width=\"nan\" height=\"8\"", "is not a number"},
        {"infinite", "x=\"0\" y=\"0\" width=\"inf\" height=\"8\"", "is not a number"},
        {"negative", "x=\"-1\" y=\"0\" width=\"4\" height=\"8\"", "x -1 is negative"},
        {"a long value cut short",
         "x=\"" + std::string(5000, '9') + "\" y=\"0\" width=\"4\" height=\"8\"", "99999..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        const auto d = AtlasDescription::parse(atlas(c.subTexture), &error);
        // Must hold for the refused values as well, and the checks below read through d.
        ASSERT_TRUE(d.has_value()) << error;
        if (c.skipped.empty()) {
            ASSERT_EQ(d->entries.size(), 1u);
            EXPECT_TRUE(d->skipped.empty());
            continue;
        }
        EXPECT_TRUE(d->entries.empty());
        ASSERT_EQ(d->skipped.size(), 1u);
        EXPECT_NE(d->skipped[0].find(c.skipped), std::string::npos) << d->skipped[0];
        // A value quoted from the file must be shortened: the x of 5000 digits would otherwise
        // make a message of over 5000 characters.
        EXPECT_LT(d->skipped[0].size(), 200u);
    }
}

// Covers both sides of the limit of 16 levels: input far deeper must be refused, and long but
// shallow input must still parse.
TEST(AtlasFiles, DeepNestingIsRefusedBeforeParsing) {
    const struct {
        const char* label;
        std::string xml;
        bool ok;
    } cases[] = {
        {"three hundred thousand open brackets", std::string(300000, '<'), false},
        {"nested elements",
         "<TextureAtlas>" +
             [] {
                 std::string s;
                 for (int i = 0; i < 50000; ++i) s += "<a>";
                 return s;
             }() +
             "</TextureAtlas>",
         false},
        {"many siblings",
         "<TextureAtlas>" +
             [] {
                 std::string s;
                 // Each round puts a > inside an attribute value, a tag inside a comment and
                 // another inside CDATA. None of them opens an element, so the depth stays at 2; a
                 // check that counted them as tags would drift further off with each of the 20000
                 // rounds.
                 for (int i = 0; i < 20000; ++i) s += "<b x='>'/><!-- <c> --><![CDATA[<d>]]>";
                 return s;
             }() +
             "</TextureAtlas>",
         true},
        {"fifteen levels",
         "<TextureAtlas>" + std::string() +
             [] {
                 std::string s;
                 // With the root around them the 14 elements make 15 levels, within the limit of
                 // 16.
                 for (int i = 0; i < 14; ++i) s += "<a>";
                 for (int i = 0; i < 14; ++i) s += "</a>";
                 return s;
             }() +
             "</TextureAtlas>",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        const auto d = AtlasDescription::parse(c.xml, &error);
        EXPECT_EQ(d.has_value(), c.ok) << error;
        // The refused texts also leave their tags unclosed, so a report of malformed XML is
        // accepted too; any other reason must be the nesting limit.
        if (!c.ok && error.find("malformed") == std::string::npos) {
            EXPECT_NE(error.find("nest deeper than 16"), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace engine

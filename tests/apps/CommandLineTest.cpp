/*
 * Builds a CommandLine from literal arguments and reads the options back through its typed
 * getters. Unknown names and missing values already make ok() false after construction, while a
 * value of the wrong form or range shows up when a getter such as integer or localTime reads it.
 * The tests therefore call the getter first and look at error() afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/CommandLine.h"

namespace apps {
namespace {

CommandLine parse(std::vector<const char*> args) {
    // The parser gets its arguments as main does, with the program name first, so the tests list
    // only what follows it.
    args.insert(args.begin(), "program");
    return CommandLine(int(args.size()), args.data(), {"--trace"}, {"--size", "--seed"});
}

TEST(CommandLine, FlagsAndValues) {
    auto line = parse({"--trace", "--size", "480x720", "--seed", "42"});
    ASSERT_TRUE(line.ok()) << line.error();
    EXPECT_TRUE(line.flag("--trace"));
    const auto size = line.size("--size");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 480);
    EXPECT_EQ(size->height, 720);
    EXPECT_EQ(line.integer("--seed", 0, 100), 42);
    EXPECT_FALSE(parse({}).size("--size")) << "absent is none, and no error";
}

TEST(CommandLine, BadArgumentsSayWhatIsWrong) {
    struct Case {
        std::vector<const char*> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown argument --bogus"},
        {{"--size"}, "--size needs a value"},
        {{"stray"}, "unknown argument stray"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto line = parse(c.args);
        EXPECT_FALSE(line.ok());
        EXPECT_EQ(line.error(), c.message);
    }
    // The leading dash does not make -3 an option: it is taken as the value of --seed and then
    // fails the range 0 to 100.
    auto line = parse({"--seed", "-3"});
    EXPECT_FALSE(line.integer("--seed", 0, 100));
    EXPECT_EQ(line.error(), "--seed wants a whole number from 0 to 100, not -3");
}

TEST(CommandLine, LocalTimesAreCheckedFieldByField) {
    const auto take = [](const char* text) {
        std::vector<const char*> args = {"program", "--now", text};
        return CommandLine(int(args.size()), args.data(), {}, {"--now"});
    };
    auto good = take("2024-02-29T23:59:58");
    const auto tm = good.localTime("--now");
    ASSERT_TRUE(tm) << good.error();
    // A tm counts years from 1900 and months from 0, so 2024 reads as 124 and February as 1.
    EXPECT_EQ(tm->tm_year, 124);
    EXPECT_EQ(tm->tm_mon, 1);
    EXPECT_EQ(tm->tm_mday, 29);
    EXPECT_EQ(tm->tm_hour, 23);
    EXPECT_EQ(tm->tm_min, 59);
    EXPECT_EQ(tm->tm_sec, 58);
    // In order: a leap day in a common year, a space for the T, a trailing zone letter, a missing
    // time, and no date at all.
    for (const char* bad : {"2023-02-29T10:00:00", "2024-06-01 10:00:00", "2024-06-01T10:00:00Z",
                            "2024-06-01", "tomorrow"}) {
        SCOPED_TRACE(bad);
        auto line = take(bad);
        EXPECT_FALSE(line.localTime("--now"));
        EXPECT_EQ(line.error(), std::string("--now wants a local date and time like "
                                            "2024-06-01T10:00:00, not ") +
                                    bad);
    }
}

TEST(CommandLine, SizesOutsideOneTo16384PixelsOrMalformedAreRefused) {
    // 16385 is one past the limit that 16384x1 below just meets.
    for (const char* text : {"640", "x960", "640x", "0x960", "640x-1", "640x960x2", "a x b",
                             "16385x100", " 640x960"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(CommandLine::parseSize(text));
    }
    const auto largest = CommandLine::parseSize("16384x1");
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->width, 16384);
}

}  // namespace
}  // namespace apps

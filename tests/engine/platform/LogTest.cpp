/*
 * Checks what the log writes to stderr and what it hands to a capture sink, with the trace switch
 * on and off, and how a broken rule is reported when misuse is tolerated and when it is fatal. The
 * switch and the misuse setting belong to the whole program, so scoped objects set them. Stderr is
 * captured around the calls under test and then compared with the text the sink received.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/Log.h"
#include "tests/engine/store/TraceCapture.h"

namespace engine {
namespace {

// Restores the trace switch a test changes.
class TraceSwitch {
  public:
    // The old value is read in the initialiser list, before the body overwrites it.
    explicit TraceSwitch(bool on) : was_(Log::enabled()) { Log::setEnabled(on); }
    ~TraceSwitch() { Log::setEnabled(was_); }
    TraceSwitch(const TraceSwitch&) = delete;
    TraceSwitch& operator=(const TraceSwitch&) = delete;

  private:
    bool was_;
};

TEST(Log, WarningsAndErrorsReachStderrWithTheirLevelChatterOnlyWhenTraceIsOn) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> log;
        bool traceOn;
        std::string stderrText;  // for the line "x"
    };
    const Case cases[] = {
        {"trace, switch off", &Log::trace, false, ""},
        {"trace, switch on", &Log::trace, true, "x\n"},
        {"warning, switch off", &Log::warning, false, "warning: x\n"},
        {"warning, switch on", &Log::warning, true, "warning: x\n"},
        {"error, switch off", &Log::error, false, "error: x\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TraceSwitch trace(c.traceOn);
        test::TraceCapture sink;
        ::testing::internal::CaptureStderr();
        c.log("x");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.stderrText);
        // The sink hears every level, with the text as it was given.
        EXPECT_EQ(sink.lines(), std::vector<std::string>{"x"});
    }
}

TEST(Log, ToleratedMisuseIsAnErrorNamingItsPlaceAndTheProgramGoesOn) {
    const TraceSwitch trace(false);
    test::TraceCapture sink;
    ::testing::internal::CaptureStderr();
    {
        const MisuseTolerated tolerated;
        EXPECT_FALSE(Log::misuseFatal());
        ENGINE_MISUSE("a rule broken");
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Log::misuseFatal()) << "tolerance ends with its scope";
    // Compares only the start, because the number after the colon moves with edits to this test.
    EXPECT_TRUE(printed.starts_with("error: a rule broken (misuse at LogTest.cpp:")) << printed;
    ASSERT_EQ(sink.lines().size(), 1u);
    // The sink's text has no level, so adding the prefix and a newline must rebuild stderr
    // exactly.
    EXPECT_EQ("error: " + sink.lines()[0] + "\n", printed);
}

TEST(LogDeathTest, MisuseStopsTheProgramWhileFatal) {
    // The statement runs in a child process, so this program survives it.
    EXPECT_DEATH(ENGINE_MISUSE("a rule broken"), "error: a rule broken \\(misuse at LogTest");
}

}  // namespace
}  // namespace engine

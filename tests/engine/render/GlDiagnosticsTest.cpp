/*
 * Provokes shader and GL errors on purpose and checks what is reported about them. The fixture
 * routes log lines into a vector for the length of each test, and the tests search that vector for
 * the expected text. The last test reads the process's stderr instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "engine/platform/Log.h"
#include "engine/render/GlErrors.h"
#include "engine/render/ShaderProgram.h"

namespace engine::test {
namespace {

class GlDiagnosticsTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        Log::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    // Runs after a skipped SetUp too. The sink captures this fixture, so it has to be removed
    // before the fixture is destroyed.
    void TearDown() override {
        Log::setSink({});
        GlTest::TearDown();
    }
    bool logged(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

constexpr const char* kGoodVertex =
    "attribute vec2 p; void main() { gl_Position = vec4(p, 0, 1); }";
constexpr const char* kGoodFragment =
    "precision mediump float; void main() { gl_FragColor = vec4(1); }";

TEST_F(GlDiagnosticsTest, ShaderCompileFailureIsLoggedWithTheDriversMessage) {
    const ShaderProgram program("void main() { gl_Position = undeclared; }", kGoodFragment,
                                {{0, "p"}});
    EXPECT_FALSE(program.isValid());
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(logged("vertex shader does not compile: ")) << lines[0];
    EXPECT_TRUE(logged("undeclared")) << lines[0];  // the compiler's own words
}

TEST_F(GlDiagnosticsTest, LinkFailureIsLogged) {
    // The fragment stage reads a varying the vertex stage never writes.
    const ShaderProgram program(
        kGoodVertex,
        "precision mediump float; varying vec4 missing; void main() { gl_FragColor = missing; }",
        {{0, "p"}});
    // Drivers differ here, and one that accepts the pair has no failure to log, so the test skips.
    if (program.isValid()) GTEST_SKIP() << "this driver links an unwritten varying";
    EXPECT_TRUE(logged("does not link"));
}

TEST_F(GlDiagnosticsTest, GlErrorsAreNamedWithWhereTheyWereSeen) {
    // Makes sure no earlier error is pending, which the check after the bad call would otherwise
    // report as its own.
    EXPECT_TRUE(checkGlErrors("a clean start"));
    glBindTexture(GL_RGBA, 0);  // not a texture target
    EXPECT_FALSE(checkGlErrors("the test's bad call"));
    EXPECT_TRUE(logged("GL_INVALID_ENUM"));
    EXPECT_TRUE(logged("the test's bad call"));
    EXPECT_TRUE(checkGlErrors("after reporting"));  // reported errors are cleared
}

TEST_F(GlDiagnosticsTest, AGlErrorIsAnErrorOnStderrEvenWithTheTraceOff) {
    // The switch is global to the process, so its old value is put back before the expectation.
    const bool traceWas = Log::enabled();
    Log::setEnabled(false);
    ::testing::internal::CaptureStderr();
    glBindTexture(GL_RGBA, 0);
    checkGlErrors("a release build");
    const std::string printed = ::testing::internal::GetCapturedStderr();
    Log::setEnabled(traceWas);
    // The whole output is compared, so a second line or a different prefix fails as well. The line
    // must reach stderr even though the fixture's sink is installed.
    EXPECT_EQ(printed, "error: GL error GL_INVALID_ENUM (0x0500) in a release build\n");
}

}  // namespace
}  // namespace engine::test

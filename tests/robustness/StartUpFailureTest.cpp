// A start-up that throws while the root is being built leaves nothing half-built behind: no
// _instance, no render engine on the stage, no listener; the reason is the shell's failure.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/display/Stage.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/SaveLoadGame.h"

namespace training {
namespace {

// A shell whose font loading throws, as reading a folder in place of a font once did.
class ThrowingFonts : public engine::HeadlessPlatform {
  public:
    explicit ThrowingFonts(Options o) : HeadlessPlatform(std::move(o)) {}
    bool throwing = true;

  protected:
    bool loadFont(const std::string& name, const std::string& path) override {
        if (throwing) throw std::runtime_error("basic_filebuf::underflow error reading the file");
        return HeadlessPlatform::loadFont(name, path);
    }
};

TEST(StartUpFailure, LeavesNothingHalfBuiltAndSaysWhy) {
    engine::HeadlessPlatform::Options o;
    o.assetRoot = TAMSINOR_TEST_ASSETS;
    o.gpu = false;
    ThrowingFonts shell(o);
    shell.start([](engine::Platform& p) { return std::make_unique<Main>(p); });

    EXPECT_EQ(shell.application(), nullptr);
    EXPECT_EQ(Main::_instance, nullptr);
    EXPECT_EQ(RenderEngine::_instance, nullptr);
    EXPECT_EQ(shell.stage().numChildren(), 0);
    EXPECT_NE(shell.failure().find("the game failed to start: basic_filebuf::underflow"),
              std::string::npos)
        << shell.failure();
    shell.runSteps(120);  // nothing left to call back into the dead root

    // The same shell starts the game once the cause is gone.
    shell.throwing = false;
    shell.restart();
    EXPECT_NE(shell.application(), nullptr);
    EXPECT_EQ(Main::_instance, shell.application());
    EXPECT_TRUE(shell.failure().empty()) << shell.failure();
    shell.runSteps(600);
    ASSERT_NE(Main::_instance, nullptr);
    EXPECT_NE(Main::_instance->currentScreen(), nullptr);
}

}  // namespace
}  // namespace training

// The main of every test program: a caller's misuse of the engine stops the test in every
// build type, release included. A test that provokes one on purpose holds an
// engine::MisuseTolerated while it does.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::setMisuseFatal(true);
    return RUN_ALL_TESTS();
}

#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "apps/driver/Driver.h"

namespace training::testing {

// The real application on the headless shell with the build's generated assets and a saved
// state in a fresh temporary folder. Tests play it through the driver, as a script would.
class AppFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("tamsinor-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        driver.reset();
        std::filesystem::remove_all(folder_);
    }

    // Starts the application; false when no screen came up.
    bool start(driver::Driver::Options options = {}) {
        if (options.assets.empty()) options.assets = TAMSINOR_TEST_ASSETS;
        if (options.store.empty()) options.store = storePath().string();
        driver = std::make_unique<driver::Driver>(options);
        return driver->startUp();
    }

    std::filesystem::path storePath() const { return folder_ / "marrowgate6.json"; }
    const std::filesystem::path& folder() const { return folder_; }

    std::unique_ptr<driver::Driver> driver;

  private:
    std::filesystem::path folder_;
};

}  // namespace training::testing

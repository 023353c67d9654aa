// The writer thread under the file store: the newest text wins, an older one is never written
// after a newer, each write's outcome is kept for the caller, and closing writes what waits.
// A gate holds a write in progress, so every case is set up without timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/BackgroundWriter.h"

namespace engine {
namespace {

// A write that records each text, fails the texts starting with "bad", throws on "throw", and
// holds the texts starting with "held" until let go.
class Device {
  public:
    BackgroundWriter::Write write() {
        return [this](const std::string& text) -> BackgroundWriter::Outcome {
            std::unique_lock lock(mutex_);
            began_.push_back(text);
            changed_.notify_all();
            if (text.starts_with("held")) changed_.wait(lock, [this] { return open_; });
            if (text == "throw") throw std::runtime_error("no memory left");
            written_.push_back(text);
            if (text.starts_with("bad")) return "the disk said no to " + text;
            return std::nullopt;
        };
    }
    // Returns once a write of that text has begun.
    void waitUntilBegun(const std::string& text) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return std::count(began_.begin(), began_.end(), text) > 0; });
    }
    void letGo() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    std::vector<std::string> written() {
        const std::lock_guard lock(mutex_);
        return written_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> began_, written_;
    bool open_ = false;
};

TEST(BackgroundWriter, TextsHandedOverDuringAWriteLeaveOnlyTheNewestToWrite) {
    Device device;
    BackgroundWriter writer(device.write());
    writer.post("held 1");
    device.waitUntilBegun("held 1");
    for (const char* text : {"2", "3", "4"}) writer.post(text);
    device.letGo();
    writer.wait();
    EXPECT_EQ(device.written(), (std::vector<std::string>{"held 1", "4"}));
    EXPECT_EQ(writer.finished().size(), 2u) << "one outcome per write made";
    EXPECT_TRUE(writer.finished().empty()) << "each outcome is collected once";
}

TEST(BackgroundWriter, TextsHandedOverOneAtATimeAreAllWrittenInOrder) {
    Device device;
    BackgroundWriter writer(device.write());
    for (const char* text : {"1", "2", "3"}) {
        writer.post(text);
        writer.wait();
    }
    EXPECT_EQ(device.written(), (std::vector<std::string>{"1", "2", "3"}));
}

// Whatever the thread makes of a burst, the last text written is the last handed over and
// the texts written keep their order.
TEST(BackgroundWriter, ABurstEndsWithTheNewestTextAndNeverGoesBack) {
    Device device;
    BackgroundWriter writer(device.write());
    for (int i = 0; i < 2000; ++i) writer.post(std::to_string(i));
    writer.wait();
    const auto written = device.written();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), "1999");
    for (std::size_t i = 1; i < written.size(); ++i)
        EXPECT_LT(std::stoi(written[i - 1]), std::stoi(written[i])) << "an older after a newer";
}

TEST(BackgroundWriter, EachWriteGivesItsOutcomeInOrder) {
    Device device;
    BackgroundWriter writer(device.write());
    std::vector<BackgroundWriter::Outcome> outcomes;
    for (const char* text : {"bad 1", "good", "throw", "bad 2"}) {
        writer.post(text);
        writer.wait();
        for (auto& outcome : writer.finished()) outcomes.push_back(outcome);
    }
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_EQ(outcomes[0], "the disk said no to bad 1");
    EXPECT_EQ(outcomes[1], std::nullopt);
    EXPECT_EQ(outcomes[2], "the write stopped: no memory left") << "a throw is a failure";
    EXPECT_EQ(outcomes[3], "the disk said no to bad 2");
}

// Closing while a write is held and a newer text waits: both reach the device before the
// writer is gone.
TEST(BackgroundWriter, ClosingWritesTheTextStillWaiting) {
    Device device;
    std::optional<std::thread> opener;  // lets the held write go while the writer closes
    {
        BackgroundWriter writer(device.write());
        writer.post("held 1");
        device.waitUntilBegun("held 1");
        writer.post("2");
        opener.emplace([&device] { device.letGo(); });
    }
    opener->join();
    EXPECT_EQ(device.written(), (std::vector<std::string>{"held 1", "2"}));
}

TEST(BackgroundWriter, WaitWithNothingHandedOverReturnsAtOnce) {
    Device device;
    BackgroundWriter writer(device.write());
    writer.wait();
    EXPECT_TRUE(writer.finished().empty());
    EXPECT_TRUE(device.written().empty());
}

}  // namespace
}  // namespace engine

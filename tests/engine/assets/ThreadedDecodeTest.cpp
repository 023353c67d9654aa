#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/assets/DecodeWorker.h"
#include "engine/assets/MipLevels.h"
#include "engine/assets/UploadQueue.h"
#include "tests/engine/assets/TestImages.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/engine/store/TraceCapture.h"

namespace engine {
namespace {

using test::writeFile;

class ThreadedDecodeTest : public ::testing::Test {
  protected:
    std::string file(const std::string& name) const { return (folder / name).string(); }
    test::TempFolder folder;
    test::TraceCapture trace;
};

// What one step of loading left behind: its progress, what can be found, what failed.
struct StepSeen {
    std::vector<float> ratios;
    std::vector<std::string> found;
    std::vector<std::string> failures;
    bool operator==(const StepSeen&) const = default;
};

// A batch whose images take their decode threads very different times (a large image, small
// ones, a missing file, a broken one, a description between them): each step must still take
// exactly its two files, in order, and report what a step decoding them itself would.
TEST_F(ThreadedDecodeTest, EachStepTakesItsOwnFilesWhateverTheThreadsDo) {
    writeFile(folder / "big.png", test::solidPng(1024, 1024, {10, 20, 30, 255}));
    for (const char* n : {"a.png", "b.png", "c.png"})
        writeFile(folder / n, test::solidPng(8, 8, {200, 100, 50, 255}));
    writeFile(folder / "broken.png", "\x89PNG\r\n\x1a\n not an image");
    writeFile(folder / "sheet.xml",
              "<TextureAtlas imagePath=\"a.png\"><SubTexture name=\"f\" x=\"0\" y=\"0\" "
              "width=\"4\" height=\"4\"/></TextureAtlas>");
    const std::vector<std::string> files = {"big.png",    "a.png", "missing.png", "sheet.xml",
                                            "broken.png", "b.png", "c.png"};
    const std::vector<std::string> names = {"big", "a", "missing", "sheet", "broken", "b", "c"};
    const std::vector<bool> good = {true, true, false, false, false, true, true};

    for (int run = 0; run < 3; ++run) {
        auto queue = std::make_shared<UploadQueue>();
        AssetManager manager(1, true);
        manager.setUploadQueue(queue);
        for (const auto& f : files) manager.enqueue(file(f));
        std::vector<float> ratios;
        manager.loadQueue([&](float r) { ratios.push_back(r); });
        std::vector<StepSeen> seen;
        while (manager.isLoading()) {
            manager.advanceTime(1.0 / 60);
            StepSeen step{ratios, {}, {}};
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (good[i] && manager.getTexture(names[i])) step.found.push_back(names[i]);
            }
            for (const auto& f : manager.failures())
                step.failures.push_back(f.substr(0, f.find(':')));
            seen.push_back(step);
        }
        // Two files a step: the good images of the files taken so far, the bad ones failed
        // in file order, one ratio a step.
        const std::vector<StepSeen> expected = {
            {{2.f / 7}, {"big", "a"}, {}},
            {{2.f / 7, 4.f / 7}, {"big", "a"}, {file("missing.png")}},
            {{2.f / 7, 4.f / 7, 6.f / 7},
             {"big", "a", "b"},
             {file("missing.png"), file("broken.png")}},
            {{2.f / 7, 4.f / 7, 6.f / 7, 1.f},
             {"big", "a", "b", "c"},
             {file("missing.png"), file("broken.png")}},
        };
        EXPECT_EQ(seen, expected) << "run " << run;
        EXPECT_NE(manager.getTextureAtlas("sheet"), nullptr);
        // Every image loaded waits for the GPU, in the order of the files.
        std::vector<int> widths;
        while (auto source = queue->front()) {
            widths.push_back(source->pixelWidth);
            queue->pop();
        }
        EXPECT_EQ(widths, (std::vector<int>{1024, 8, 8, 8}));
    }
}

// In a shell that runs in real time a loading step never waits for a decode: it stops at
// the first image still decoding and goes on from there on a later step, and the batch ends
// with what a waiting one ends with. (The large image's decode takes far longer than the
// moment between starting the batch and its first step.)
TEST_F(ThreadedDecodeTest, ARealTimeStepTakesOnlyWhatIsDecodedAndTheBatchStillEndsWhole) {
    writeFile(folder / "big.png", test::solidPng(2048, 2048, {10, 20, 30, 255}));
    writeFile(folder / "small.png", test::solidPng(8, 8, {200, 100, 50, 255}));
    auto queue = std::make_shared<UploadQueue>();
    queue->setDrainedEveryFrame(true);
    AssetManager manager(1, true);
    manager.setUploadQueue(queue);
    manager.enqueue(file("big.png"));
    manager.enqueue(file("small.png"));
    std::vector<float> ratios;
    manager.loadQueue([&](float r) { ratios.push_back(r); });
    manager.advanceTime(1.0 / 60);
    EXPECT_EQ(manager.getTexture("big"), nullptr);
    EXPECT_EQ(manager.getTexture("small"), nullptr);  // taken in order, after the big one
    EXPECT_TRUE(ratios.empty());
    for (int step = 0; step < 100000 && manager.isLoading(); ++step) {
        manager.advanceTime(1.0 / 60);
        while (queue->front()) queue->pop();  // the frame's uploads
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ASSERT_FALSE(manager.isLoading());
    ASSERT_NE(manager.getTexture("big"), nullptr);
    EXPECT_EQ(manager.getTexture("big")->source()->pixelWidth, 2048);
    EXPECT_NE(manager.getTexture("small"), nullptr);
    EXPECT_TRUE(manager.failures().empty());
    ASSERT_FALSE(ratios.empty());
    EXPECT_EQ(ratios.back(), 1.f);
    EXPECT_TRUE(std::is_sorted(ratios.begin(), ratios.end()));
}

TEST_F(ThreadedDecodeTest, ImagesComeWithTheirMipLevelsAndTheirFile) {
    writeFile(folder / "pot.png", test::solidPng(16, 8, {255, 0, 0, 255}));
    writeFile(folder / "npot.png", test::solidPng(12, 8, {255, 0, 0, 255}));
    AssetManager manager(1, true);
    manager.enqueue(file("pot.png"));
    manager.enqueue(file("npot.png"));
    manager.loadQueue(nullptr);
    while (manager.isLoading()) manager.advanceTime(1.0 / 60);
    const auto& pot = *manager.getTexture("pot")->source();
    ASSERT_TRUE(pot.mipLevels);
    EXPECT_EQ(pot.mipLevels->size(), 4u);  // 8x4, 4x2, 2x1, 1x1
    EXPECT_EQ(pot.file, file("pot.png"));
    EXPECT_TRUE(pot.pixels);  // until a renderer has it
    EXPECT_FALSE(manager.getTexture("npot")->source()->mipLevels);
}

TEST_F(ThreadedDecodeTest, TicketsTakenInAnyOrderGiveTheirOwnImages) {
    for (int w : {4, 8, 16, 32}) {
        writeFile(folder / (std::to_string(w) + ".png"), test::solidPng(w, 2, {1, 2, 3, 255}));
    }
    DecodeWorker worker;
    std::vector<DecodeWorker::Ticket> tickets;
    for (int w : {4, 8, 16, 32})
        tickets.push_back(worker.request(file(std::to_string(w) + ".png"), false));
    const auto missing = worker.request(file("nowhere.png"), false);
    const DecodedImage none = worker.take(missing);
    EXPECT_FALSE(none.pixels);
    EXPECT_NE(none.error.find(file("nowhere.png")), std::string::npos) << none.error;
    for (int i = 3; i >= 0; --i) {
        const DecodedImage image = worker.take(tickets[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(image.pixels) << image.error;
        EXPECT_EQ(image.pixels->width, 4 << i);
    }
    EXPECT_EQ(worker.pending(), 0u);
    const DecodedImage again = worker.take(tickets[0]);
    EXPECT_FALSE(again.pixels);
    EXPECT_FALSE(again.error.empty());
}

TEST_F(ThreadedDecodeTest, AWorkerDroppedWithRequestsOutstandingStopsCleanly) {
    writeFile(folder / "big.png", test::solidPng(512, 512, {9, 9, 9, 255}));
    auto worker = std::make_unique<DecodeWorker>();
    for (int i = 0; i < 16; ++i) worker->request(file("big.png"), true);
    worker.reset();  // joins: the images being decoded finish, the rest are dropped
    SUCCEED();
}

struct MipCase {
    const char* name;
    int width, height;
    std::vector<std::pair<int, int>> sizes;  // of levels 1 and below
};

class MipLevelsTest : public ::testing::TestWithParam<MipCase> {};

TEST_P(MipLevelsTest, HalvesEachSideDownToOnePixel) {
    const MipCase& c = GetParam();
    PixelData base{c.width, c.height,
                   std::vector<std::uint8_t>(static_cast<std::size_t>(c.width) * c.height * 4, 60)};
    const auto levels = mipLevels(base);
    std::vector<std::pair<int, int>> sizes;
    for (const auto& l : levels) {
        sizes.emplace_back(l.width, l.height);
        EXPECT_EQ(l.rgba.size(), static_cast<std::size_t>(l.width) * l.height * 4);
    }
    EXPECT_EQ(sizes, c.sizes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MipLevelsTest,
                         ::testing::Values(MipCase{"square", 4, 4, {{2, 2}, {1, 1}}},
                                           MipCase{"wide", 8, 2, {{4, 1}, {2, 1}, {1, 1}}},
                                           MipCase{"tall", 1, 4, {{1, 2}, {1, 1}}},
                                           MipCase{"onePixel", 1, 1, {}},
                                           MipCase{"notPowerOfTwo", 12, 8, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each pixel of a level is the rounded mean of the four beneath it, channel by channel.
TEST(MipLevelsValues, AverageTheFourPixelsBelow) {
    PixelData base{2, 2, {0, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 255, 0, 0, 255, 254}};
    const auto levels = mipLevels(base);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].rgba, (std::vector<std::uint8_t>{128, 64, 128, 191}));
}

}  // namespace
}  // namespace engine

#include <gtest/gtest.h>

#include <set>

#include "engine/assets/AssetManager.h"
#include "tests/engine/assets/TestImages.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/engine/store/TraceCapture.h"

namespace engine {
namespace {

// Files "arrive" when the test says so.
class FakeGate : public FileGate {
  public:
    void prefetch(const std::vector<std::string>& paths) override { announced.push_back(paths); }
    bool ready(const std::string& path) override { return arrived.contains(path); }

    std::vector<std::vector<std::string>> announced;
    std::set<std::string> arrived;
};

class FileGateTest : public ::testing::Test {
  protected:
    std::string image(const std::string& name) const {
        const auto path = folder / name;
        test::writeFile(path, test::solidPng(4, 4, {255, 255, 255, 255}));
        return path.string();
    }
    void steps(AssetManager& manager, int n) {
        for (int i = 0; i < n; ++i) manager.advanceTime(1.0 / 60);
    }

    test::TempFolder folder;
    test::TraceCapture trace;
    std::shared_ptr<FakeGate> gate = std::make_shared<FakeGate>();
};

TEST_F(FileGateTest, ABatchIsAnnouncedOnceAndWaitsForEachFileInOrder) {
    const std::vector<std::string> files{image("a.png"), image("b.png"), image("c.png")};
    AssetManager manager(1, false, gate);
    for (const auto& f : files) manager.enqueue(f);
    std::vector<float> ratios;
    manager.loadQueue([&](float r) { ratios.push_back(r); });

    steps(manager, 5);
    ASSERT_EQ(gate->announced.size(), 1u);
    EXPECT_EQ(gate->announced[0], files);
    EXPECT_TRUE(ratios.empty());  // nothing there yet: no progress, not even a repeated one
    EXPECT_TRUE(manager.isLoading());

    gate->arrived.insert(files[1]);  // out of order: the batch still waits for the first
    steps(manager, 3);
    EXPECT_TRUE(ratios.empty());
    EXPECT_FALSE(manager.getTexture("b"));

    gate->arrived.insert(files[0]);
    steps(manager, 1);  // both, two files per step
    EXPECT_EQ(ratios, (std::vector<float>{2.0f / 3.0f}));
    gate->arrived.insert(files[2]);
    steps(manager, 3);
    EXPECT_EQ(ratios, (std::vector<float>{2.0f / 3.0f, 1.0f}));
    EXPECT_FALSE(manager.isLoading());
    for (const char* n : {"a", "b", "c"}) EXPECT_TRUE(manager.getTexture(n)) << n;
    EXPECT_EQ(gate->announced.size(), 1u);
}

TEST_F(FileGateTest, AFileThatNeverComesIsLoggedAndTheBatchStillEnds) {
    // The gate lets a failed fetch through; the read then reports the file as for any shell.
    const std::string missing = (folder / "gone.png").string();
    AssetManager manager(1, false, gate);
    manager.enqueue(missing);
    std::vector<float> ratios;
    manager.loadQueue([&](float r) { ratios.push_back(r); });
    gate->arrived.insert(missing);
    steps(manager, 2);
    EXPECT_EQ(ratios, (std::vector<float>{1.0f}));
    EXPECT_TRUE(trace.has({missing, "cannot open"})) << trace.text();
}

TEST_F(FileGateTest, WithoutAGateEveryFileIsThereEvenBesideAGatedManager) {
    // The gate belongs to the manager it was handed to, not to the program.
    const std::string file = image("a.png");
    AssetManager gated(1, false, gate), free;
    std::vector<float> gatedRatios, freeRatios;
    gated.enqueue(file);
    free.enqueue(file);
    gated.loadQueue([&](float r) { gatedRatios.push_back(r); });
    free.loadQueue([&](float r) { freeRatios.push_back(r); });
    steps(gated, 1);
    steps(free, 1);
    EXPECT_EQ(freeRatios, (std::vector<float>{1.0f}));
    EXPECT_TRUE(free.getTexture("a"));
    EXPECT_TRUE(gatedRatios.empty());
    EXPECT_EQ(gate->announced.size(), 1u);  // by the gated manager alone
}

}  // namespace
}  // namespace engine

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GlTestSupport.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/UploadQueue.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/render/PngWriter.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/engine/store/TraceCapture.h"

namespace engine::test {
namespace {

class TextureUploadTest : public GlTest {
  protected:
    // A 16 x 8 image file, red on the left, blue on the right, loaded as a game loads it.
    TexturePtr loadSplitImage() {
        const auto pixels = splitTexture(16, 8, 0xff0000, 0x0000ff)->source()->pixels;
        path = (folder / "split.png").string();
        std::string error;
        EXPECT_TRUE(writePng(*pixels, path, &error)) << error;
        manager.setUploadQueue(queue);
        manager.enqueue(path);
        manager.loadQueue(nullptr);
        while (manager.isLoading()) manager.advanceTime(1.0 / 60);
        return manager.getTexture("split");
    }
    // Red left, blue right, drawn at its size.
    void expectDrawn(const TexturePtr& texture, const char* when) {
        Sprite root;
        root.addChild(std::make_shared<Image>(texture));
        const PixelData frame = drawFrame(root, 32, 16);
        EXPECT_TRUE(colorNear(pixelAt(frame, 3, 4), {255, 0, 0, 255})) << when;
        EXPECT_TRUE(colorNear(pixelAt(frame, 12, 4), {0, 0, 255, 255})) << when;
    }

    TempFolder folder;
    TraceCapture trace;
    std::string path;
    std::shared_ptr<UploadQueue> queue = std::make_shared<UploadQueue>();
    AssetManager manager{1, true};
};

TEST_F(TextureUploadTest, AnImageOnTheGpuDropsItsPixelsAndStillDraws) {
    const TexturePtr texture = loadSplitImage();
    ASSERT_TRUE(texture);
    const TextureSource& source = *texture->source();
    ASSERT_TRUE(source.pixels);
    ASSERT_EQ(queue->size(), 1u);
    renderer->uploadQueued(*queue, 1000);
    EXPECT_TRUE(queue->empty());
    EXPECT_FALSE(source.pixels);  // the file has them
    EXPECT_FALSE(source.mipLevels);
    expectDrawn(texture, "after the upload ahead");
}

// A lost WebGL context comes back as a new renderer that owns none of the old textures: the
// pixels are read from the image file again, drawn, and dropped again.
TEST_F(TextureUploadTest, ANewRendererReadsTheFileAgain) {
    const TexturePtr texture = loadSplitImage();
    expectDrawn(texture, "first renderer");
    ASSERT_FALSE(texture->source()->pixels);
    renderer = std::make_unique<Renderer>();
    expectDrawn(texture, "new renderer");
    EXPECT_FALSE(texture->source()->pixels);
    EXPECT_NE(trace.text().find("read " + path + " again"), std::string::npos) << trace.text();
}

TEST_F(TextureUploadTest, AFileGoneBeforeARestoreIsReportedAndDrawsNothing) {
    const TexturePtr texture = loadSplitImage();
    expectDrawn(texture, "first renderer");
    std::filesystem::remove(path);
    renderer = std::make_unique<Renderer>();
    Sprite root;
    root.addChild(std::make_shared<Image>(texture));
    const PixelData frame = drawFrame(root, 32, 16);
    EXPECT_FALSE(inkBounds(frame).found);
    EXPECT_NE(trace.text().find(path), std::string::npos) << trace.text();
}

// A texture uploaded a part per frame that is drawn before its last part has gone finishes
// at once: all of it shows, its mip levels too (drawn at an eighth of its size).
TEST_F(TextureUploadTest, ATextureDrawnHalfUploadedIsFinishedFirst) {
    const TexturePtr texture = splitTexture(512, 512, 0x00ff00, 0xff00ff);
    // Made with mip levels, as an image file's decode makes them.
    auto source = texture->source();
    source->mipmaps = true;
    queue->add(source);
    renderer->uploadQueued(*queue, 0);  // one part: the upper half of the first level
    EXPECT_EQ(queue->size(), 1u);
    Sprite root;
    auto image = std::make_shared<Image>(texture);
    image->setScale(1.0f / 8);
    root.addChild(image);
    const PixelData frame = drawFrame(root, 64, 64);
    EXPECT_TRUE(colorNear(pixelAt(frame, 16, 60), {0, 255, 0, 255}, 4));
    EXPECT_TRUE(colorNear(pixelAt(frame, 48, 60), {255, 0, 255, 255}, 4));
    renderer->uploadQueued(*queue, 0);  // already whole: only taken off the queue
    EXPECT_TRUE(queue->empty());
    EXPECT_TRUE(source->pixels);  // no file to read them back from: they stay
}

}  // namespace
}  // namespace engine::test

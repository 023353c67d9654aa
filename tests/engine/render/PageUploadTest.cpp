#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GlTestSupport.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/MipLevels.h"
#include "engine/assets/TextureAtlas.h"
#include "engine/assets/UploadQueue.h"
#include "engine/display/Image.h"
#include "engine/render/PngWriter.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/engine/store/TraceCapture.h"

namespace engine::test {
namespace {

constexpr int kSheet = 64;

// Opaque pixels that differ from row to row and column to column, so a band put in the wrong
// rows or level shows.
PixelData pattern() {
    PixelData pixels{kSheet, kSheet, std::vector<std::uint8_t>(kSheet * kSheet * 4)};
    for (int y = 0; y < kSheet; ++y) {
        for (int x = 0; x < kSheet; ++x) {
            std::uint8_t* p = &pixels.rgba[(static_cast<std::size_t>(y) * kSheet + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 4);
            p[1] = static_cast<std::uint8_t>(y * 4);
            p[2] = static_cast<std::uint8_t>((x ^ y) * 4);
            p[3] = 255;
        }
    }
    return pixels;
}

// The sheet's description: one frame of all of it, at (64, 64) of a page of 256 pixels.
std::string description(const std::string& page) {
    return "<TextureAtlas imagePath=\"sheet.png\" page=\"" + page +
           "\" pageX=\"64\" pageY=\"64\" pageSize=\"256\">"
           "<SubTexture name=\"f\" x=\"0\" y=\"0\" width=\"64\" height=\"64\"/></TextureAtlas>";
}

// The pattern as the decode gives it (its levels made on the CPU), placed on a page.
std::shared_ptr<TextureAtlas> placedPattern(const std::string& page) {
    PixelData pixels = pattern();
    auto levels = std::make_shared<const std::vector<PixelData>>(mipLevels(pixels));
    auto texture = Texture::fromPixels(std::move(pixels), 1, true);
    texture->source()->mipLevels = std::move(levels);
    std::string error;
    auto atlas = TextureAtlas::parse(texture, description(page), &error);
    EXPECT_NE(atlas, nullptr) << error;
    return atlas;
}

class PageUploadTest : public GlTest {
  protected:
    // The frame drawn alone at a scale, from its first level (1) or its smaller ones.
    PixelData drawn(const TexturePtr& frame, float scale) {
        Image image(frame);
        image.setScale(scale);
        return drawFrame(image, kSheet, kSheet);
    }
    // The same frame of a sheet put into its page at once when first drawn.
    void expectDrawnAsAtOnce(const TexturePtr& frame, const char* when) {
        const TexturePtr reference = placedPattern("at once")->getTexture("f");
        for (const float scale : {1.0f, 0.5f, 0.25f, 0.125f}) {
            const PixelData expected = drawn(reference, scale), actual = drawn(frame, scale);
            EXPECT_EQ(actual.rgba, expected.rgba) << when << ", drawn at a scale of " << scale;
        }
    }
    // Files of the pattern and its description, with pictures of their own between and after
    // them: the sheet's picture loads a step before its description, which comes a step before
    // the batch ends.
    void writeSheetFiles() {
        std::string error;
        ASSERT_TRUE(writePng(pattern(), (folder / "sheet.png").string(), &error)) << error;
        writeFile(folder / "sheet.xml", description("p"));
        ASSERT_TRUE(writePng(PixelData{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)},
                             (folder / "alone.png").string(), &error))
            << error;
        manager = std::make_unique<AssetManager>(1, true);
        manager->setUploadQueue(queue);
        // Its description compiled into the program.
        manager->placeWhenLoaded("third", PagePlace{"p", 0, 0, 256});
        for (const auto& [file, name] : {std::pair{"sheet.png", "sheet"},
                                         {"alone.png", "alone"},
                                         {"sheet.xml", "sheet"},
                                         {"alone.png", "second"},
                                         {"alone.png", "third"}})
            manager->enqueue((folder / file).string(), name);
    }

    TempFolder folder;
    TraceCapture trace;
    std::shared_ptr<UploadQueue> queue = std::make_shared<UploadQueue>();
    std::unique_ptr<AssetManager> manager;
};

// Put into its page a band of rows at a time, its smaller levels too, a sheet draws exactly the
// pixels of one put there in one go, at its size and minified.
TEST_F(PageUploadTest, ASheetPutInPartsDrawsAsOnePutAtOnce) {
    struct Case {
        const char* name;
        std::size_t partBytes;
        int fewestFrames;  // the page, then the parts
    };
    const Case cases[] = {
        {"a row a part", 1, 1 + kSheet + kSheet / 2},
        {"five rows a part", 5 * kSheet * 4, 1 + 13},
        {"all in one part", std::size_t{1} << 30, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer = std::make_unique<Renderer>();
        const auto atlas = placedPattern("p");
        queue->add(atlas->texture()->source());
        int frames = 0;
        while (!queue->empty() && frames < 1000) {
            renderer->uploadQueued(*queue, 0, c.partBytes);
            ++frames;
        }
        EXPECT_GE(frames, c.fewestFrames);
        EXPECT_EQ(renderer->numPages(), 1u);
        expectDrawnAsAtOnce(atlas->getTexture("f"), c.name);
        // Only the sheet drawn for comparison had to be put in its page when drawn.
        EXPECT_EQ(renderer->uploadsWhenDrawn(), 1);
    }
}

// Where frames drain the upload queue, the batch reaches 1 only once every texture it loaded
// is wholly on the GPU, each on its page; the picture that came before its description, and
// the one described in the program, were placed before their upload, so nothing is read from
// its file again or uploaded when drawn.
// Where frames are drawn on request only, the batch ends as soon as its files are read.
TEST_F(PageUploadTest, LoadingEndsOnceEveryTextureIsOnItsPage) {
    for (const bool drained : {true, false}) {
        SCOPED_TRACE(drained ? "drained every frame" : "drawn on request");
        renderer = std::make_unique<Renderer>();
        queue = std::make_shared<UploadQueue>();
        queue->setDrainedEveryFrame(drained);
        writeSheetFiles();
        bool done = false;
        int framesAfterFiles = 0;
        manager->loadQueue([&](float ratio) {
            if (ratio < 1) return;
            done = true;
            if (drained) {
                EXPECT_TRUE(queue->empty()) << "the screen would show before its textures";
            }
        });
        for (int frame = 0; frame < 1000 && !done; ++frame) {
            manager->advanceTime(1.0 / 60);
            if (manager->numQueuedAssets() == 0 && !done) ++framesAfterFiles;
            // A texture a frame: one the picture's first frame put on the GPU on its own would
            // have to be read from its file again to go onto its page.
            renderer->uploadQueued(*queue, 0, std::size_t{1} << 30);
            // Such a shell runs in real time: a step does not wait for a decode, frames do.
            if (drained) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done);
        if (drained)
            EXPECT_GE(framesAfterFiles, 3);  // the sheet and the pictures alone
        else
            EXPECT_EQ(framesAfterFiles, 0);
        if (!drained) continue;
        const TexturePtr frame = manager->getTexture("f");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->source()->page.page, "p");
        expectDrawnAsAtOnce(frame, "loaded");
        drawFrame(Image(manager->getTexture("alone")), 8, 8);
        const TexturePtr third = manager->getTexture("third");
        EXPECT_EQ(third->source()->page.page, "p");
        EXPECT_TRUE(colorNear(pixelAt(drawFrame(Image(third), 8, 8), 4, 4), {255, 255, 255, 255}));
        EXPECT_EQ(renderer->uploadsWhenDrawn(), 1);  // the reference sheet alone
        EXPECT_FALSE(trace.has({"again"})) << trace.text();
    }
}

// A sheet whose upload in parts a lost context (a new renderer) cuts short still ends right:
// the new renderer starts it again from the file, whether it takes it from the queue or draws
// it first; one finished before the loss is read from its file again when drawn.
TEST_F(PageUploadTest, APartUploadCutShortByANewRendererEndsRight) {
    struct Case {
        const char* name;
        int partsBefore;       // by the renderer lost
        bool queueDrained;     // by the new one before drawing
        int uploadsWhenDrawn;  // by the new one, the reference included
    };
    const Case cases[] = {
        {"cut short, drained again", 3, true, 1},
        {"cut short, drawn at once", 3, false, 2},
        {"finished before the loss", 1000, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer = std::make_unique<Renderer>();
        queue = std::make_shared<UploadQueue>();
        writeSheetFiles();
        manager->loadQueue(nullptr);
        while (manager->isLoading()) manager->advanceTime(1.0 / 60);
        const TexturePtr frame = manager->getTexture("f");
        ASSERT_NE(frame, nullptr);
        for (int part = 0; part < c.partsBefore && !queue->empty(); ++part)
            renderer->uploadQueued(*queue, 0, kSheet * 4 * 8);
        EXPECT_EQ(queue->empty(), c.partsBefore == 1000);
        renderer = std::make_unique<Renderer>();
        if (c.queueDrained)
            while (!queue->empty()) renderer->uploadQueued(*queue, 0, kSheet * 4 * 8);
        expectDrawnAsAtOnce(frame, c.name);
        EXPECT_EQ(renderer->uploadsWhenDrawn(), c.uploadsWhenDrawn);
        EXPECT_FALSE(frame->source()->pixels);  // on the GPU, the file has them
    }
}

}  // namespace
}  // namespace engine::test

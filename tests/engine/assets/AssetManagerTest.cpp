/*
 * Checks how AssetManager loads queued files in steps and how it finds textures and atlases by
 * name. A test writes images and XML sheet descriptions into a temporary folder, enqueues their
 * paths, starts a batch with loadQueue() and then calls advanceTime() until the batch is done. The
 * progress callback, the lookups and the captured log lines show the outcome. A bad file costs a
 * log line but does not stop the batch, which still reports 1 at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "tests/engine/assets/TestImages.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/engine/store/TraceCapture.h"

namespace engine {
namespace {

using test::writeFile;

// A description of a 16 x 16 sheet (the one sheetPng() draws).
std::string sheetXml(const std::string& imagePath, const std::vector<std::string>& frames) {
    std::string xml = "<TextureAtlas imagePath=\"" + imagePath + "\">\n";
    int x = 0;
    for (const auto& name : frames) {
        xml += "  <SubTexture name=\"" + name + "\" x=\"" + std::to_string(x) +
               "\" y=\"0\" width=\"4\" height=\"4\"/>\n";
        // Frames sit side by side along the top row and start over at the left edge after four: 0,
        // 4, 8, 12, 0. Longer lists overlap but stay within the sheet.
        x = (x + 4) % 16;
    }
    return xml + "</TextureAtlas>\n";
}

class AssetManagerTest : public ::testing::Test {
  protected:
    // The tests use this same string to enqueue a file and to look for its path in the log.
    std::string file(const std::string& name) const { return (folder / name).string(); }
    // The default size matches the sheet that sheetXml() describes, so its frames fit.
    void image(const std::string& name, int w = 16, int h = 16) const {
        writeFile(folder / name, test::solidPng(w, h, {255, 255, 255, 255}));
    }

    // Loads what is queued, one advance per step as a juggler would, and keeps every ratio.
    std::vector<float> load(AssetManager& manager, int maxSteps = 100) {
        std::vector<float> ratios;
        manager.loadQueue([&](float r) { ratios.push_back(r); });
        // The step limit keeps a load that never ends from hanging the test. The callback refers
        // to the local ratios, so the batch should be over by the time this returns.
        for (int i = 0; i < maxSteps && manager.isLoading(); ++i) manager.advanceTime(1.0 / 60);
        return ratios;
    }

    test::TempFolder folder;
    test::TraceCapture trace;
};

TEST_F(AssetManagerTest, LoadsAFewFilesPerStepAndReportsOneOnceAtTheEnd) {
    for (const char* n : {"a.png", "b.png", "c.png", "d.png", "e.png"}) image(n);
    AssetManager manager;
    for (const char* n : {"a.png", "b.png", "c.png", "d.png", "e.png"}) manager.enqueue(file(n));
    EXPECT_EQ(manager.numQueuedAssets(), 5u);

    std::vector<float> ratios;
    std::vector<std::size_t> queued;
    manager.loadQueue([&](float r) {
        ratios.push_back(r);
        // Read inside the callback, to show that the queue has already shrunk when progress is
        // reported.
        queued.push_back(manager.numQueuedAssets());
    });
    EXPECT_TRUE(ratios.empty());  // progress comes from the loop, never from loadQueue itself
    // More steps than the three needed, so a second report of 1 would show up.
    for (int i = 0; i < 10; ++i) manager.advanceTime(1.0 / 60);

    // Two files are loaded per step: 2 of 5, 4 of 5, then the last one, which leaves 3, 1 and 0 in
    // the queue.
    EXPECT_EQ(ratios, (std::vector<float>{0.4f, 0.8f, 1.0f}));
    EXPECT_EQ(queued, (std::vector<std::size_t>{3, 1, 0}));
    EXPECT_EQ(std::count(ratios.begin(), ratios.end(), 1.0f), 1);
    EXPECT_FALSE(manager.isLoading());
    for (const char* n : {"a", "b", "c", "d", "e"}) EXPECT_TRUE(manager.getTexture(n)) << n;
}

TEST_F(AssetManagerTest, NamesComeFromTheFileNameWithoutFolderOrExtension) {
    std::filesystem::create_directory(folder / "sd");
    image("sd/field.png");
    // 2 x 2 pixels with three bytes each make the 12 bytes.
    writeFile(folder / "sd/menubg.jpg", test::encodeJpg(2, 2, std::vector<std::uint8_t>(12, 90)));
    // The upper-case extension must be recognised too, while the case of the name itself is kept.
    image("sd/In1.PNG");
    AssetManager manager;
    manager.enqueue(file("sd/field.png"));
    // An explicit name replaces the one from the file, so "menubg" is not found below.
    manager.enqueue(file("sd/menubg.jpg"), "mainmenubg");
    manager.enqueue(file("sd/In1.PNG"));
    EXPECT_EQ(load(manager).back(), 1.0f);
    EXPECT_EQ(manager.getTextureNames(), (std::vector<std::string>{"In1", "field", "mainmenubg"}));
    EXPECT_EQ(manager.getTexture("menubg"), nullptr);
    EXPECT_TRUE(trace.lines().empty()) << trace.text();
}

TEST_F(AssetManagerTest, MissingAndCorruptFilesAreLoggedAndSkipped) {
    image("good.png");
    // The hex escape ends at P, which is no hex digit, so the content begins like a PNG and then
    // breaks off.
    writeFile(folder / "corrupt.png", "\x89PNG but nothing after");
    // Cut off inside a tag, so the parser fails although the image it names exists.
    writeFile(folder / "broken.xml", "<TextureAtlas imagePath=\"good.png\"><SubTexture");
    writeFile(folder / "notes.txt", "hello");
    AssetManager manager;
    // The good file stands between bad ones, so it loads only if a failure does not end the batch.
    for (const char* n : {"missing.png", "corrupt.png", "good.png", "broken.xml", "notes.txt"}) {
        manager.enqueue(file(n));
    }
    const auto ratios = load(manager);
    ASSERT_FALSE(ratios.empty());
    EXPECT_EQ(ratios.back(), 1.0f);
    // Failed files count as done in the progress; otherwise the ratio could not reach 1.
    EXPECT_EQ(std::count(ratios.begin(), ratios.end(), 1.0f), 1);

    EXPECT_TRUE(trace.has({file("missing.png"), "cannot open"})) << trace.text();
    EXPECT_TRUE(trace.has({file("corrupt.png"), "not a readable PNG or JPEG"})) << trace.text();
    EXPECT_TRUE(trace.has({file("broken.xml"), "malformed XML"})) << trace.text();
    EXPECT_TRUE(trace.has({file("notes.txt"), "unsupported file type"})) << trace.text();
    EXPECT_TRUE(manager.getTexture("good"));
    EXPECT_EQ(manager.getTexture("corrupt"), nullptr);
    EXPECT_EQ(manager.getTextureAtlas("broken"), nullptr);
}

TEST_F(AssetManagerTest, BadFilesAreWarningsOnStderrEvenWithTheTraceOff) {
    writeFile(folder / "corrupt.png", "\x89PNG but nothing after");
    // The switch is shared by the whole process, so its state is saved here and put back before
    // the checks.
    const bool traceWas = Log::enabled();
    Log::setEnabled(false);
    AssetManager manager;
    for (const char* n : {"missing.png", "corrupt.png"}) manager.enqueue(file(n));
    ::testing::internal::CaptureStderr();
    load(manager);
    // Also ends the capture, which has to happen before the checks so that their own messages are
    // printed normally.
    const std::string printed = ::testing::internal::GetCapturedStderr();
    Log::setEnabled(traceWas);
    for (const char* n : {"missing.png", "corrupt.png"}) {
        EXPECT_NE(printed.find("warning: asset " + file(n) + ": "), std::string::npos)
            << n << " in:\n"
            << printed;
    }
}

TEST_F(AssetManagerTest, DescriptionFindsItsImageWhateverTheQueueOrder) {
    image("ui.png");
    // Covers the first of three ways to pair the files: description and image share a name, and
    // imagePath agrees with it.
    writeFile(folder / "ui.xml", sheetXml("ui.png", {"cone", "cup"}));
    image("ball.png");
    // Differently named description: its imagePath leads to the image.
    writeFile(folder / "ballFrames.xml", sheetXml("ball.png", {"football_00"}));
    // No imagePath: matched by its own name.
    image("In2.png");
    writeFile(folder / "In2.xml",
              "<TextureAtlas><SubTexture name=\"Player_02_00\" x=\"0\" "
              "y=\"0\" width=\"4\" height=\"4\"/></TextureAtlas>");
    AssetManager manager;
    // The descriptions are queued ahead of the images, so an atlas cannot be built at the moment
    // its XML is read; it has to wait until the images are there.
    for (const char* n : {"ui.xml", "ballFrames.xml", "In2.xml", "ui.png", "ball.png", "In2.png"}) {
        manager.enqueue(file(n));
    }
    EXPECT_EQ(load(manager).back(), 1.0f);

    auto ui = manager.getTextureAtlas("ui");
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->texture(), manager.getTexture("ui"));  // the sheet stays a texture too
    // Frames can be looked up in the manager directly and give the same texture object as the
    // atlas does.
    EXPECT_EQ(manager.getTexture("cup"), ui->getTexture("cup"));
    ASSERT_TRUE(manager.getTextureAtlas("ballFrames"));
    // The atlas goes by the name of its description, the sheet by the name of its image.
    EXPECT_EQ(manager.getTextureAtlas("ballFrames")->texture(), manager.getTexture("ball"));
    EXPECT_TRUE(manager.getTexture("Player_02_00"));
    EXPECT_TRUE(trace.lines().empty()) << trace.text();
}

TEST_F(AssetManagerTest, DescriptionWithoutItsImageIsLogged) {
    writeFile(folder / "lonely.xml", sheetXml("sheet.png", {"a"}));
    AssetManager manager;
    manager.enqueue(file("lonely.xml"));
    // The missing image does not hold up the batch.
    EXPECT_EQ(load(manager).back(), 1.0f);
    EXPECT_EQ(manager.getTextureAtlas("lonely"), nullptr);
    // The line names both the description and the image it asked for, so a wrong imagePath can be
    // traced.
    EXPECT_TRUE(trace.has({file("lonely.xml"), "no loaded image", "sheet.png"})) << trace.text();
}

TEST_F(AssetManagerTest, BadFramesAreLoggedWithTheDescriptionPath) {
    image("ui.png");
    // "ok" fits the 16 x 16 image, "wide" reaches to 8 + 40 = 48, and "odd" has a width that is
    // not a number.
    writeFile(folder / "ui.xml",
              "<TextureAtlas imagePath=\"ui.png\">"
              "<SubTexture name=\"ok\" x=\"0\" y=\"0\" width=\"4\" height=\"4\"/>"
              "<SubTexture name=\"wide\" x=\"8\" y=\"0\" width=\"40\" height=\"4\"/>"
              "<SubTexture name=\"odd\" x=\"0\" y=\"0\" width=\"four\" height=\"4\"/>"
              "</TextureAtlas>");
    AssetManager manager;
    manager.enqueue(file("ui.png"));
    manager.enqueue(file("ui.xml"));
    load(manager);
    // The bad frames are left out one by one, and the atlas is still created with the good one.
    EXPECT_EQ(manager.getTextureAtlas("ui")->getNames(), (std::vector<std::string>{"ok"}));
    EXPECT_TRUE(trace.has({file("ui.xml"), "'wide'", "outside"})) << trace.text();
    EXPECT_TRUE(trace.has({file("ui.xml"), "'odd'", "not a number"})) << trace.text();
}

TEST_F(AssetManagerTest, OwnTexturesComeBeforeAtlasFramesAndNamesAppearOnce) {
    AssetManager manager;
    PixelData pixels{16, 16, std::vector<std::uint8_t>(16 * 16 * 4)};
    // Two separate textures from the same pixels: the checks compare pointers, so the content does
    // not matter but the identity does.
    auto sheetTexture = Texture::fromPixels(pixels);
    auto own = Texture::fromPixels(pixels);
    auto atlasA =
        TextureAtlas::parse(sheetTexture, sheetXml("a.png", {"pointer_01", "cone"}), nullptr);
    auto atlasB = TextureAtlas::parse(
        sheetTexture, sheetXml("b.png", {"pointer_00", "cone", "pointer_02"}), nullptr);
    // Added before "a" on purpose: when "a" then wins for "cone", the order comes from the names
    // and not from the order of adding.
    manager.addTextureAtlas("b", atlasB);
    manager.addTextureAtlas("a", atlasA);
    manager.addTexture("pointer_01", own);

    // The same name is also a frame of atlas a, but a texture added directly is preferred.
    EXPECT_EQ(manager.getTexture("pointer_01"), own);
    EXPECT_EQ(manager.getTexture("cone"), atlasA->getTexture("cone"));  // atlases by name
    EXPECT_EQ(manager.getTexture("pointer_02"), atlasB->getTexture("pointer_02"));
    // Names from both atlases and the own textures come as one sorted list, with "pointer_01" in
    // it once.
    EXPECT_EQ(manager.getTextureNames("pointer"),
              (std::vector<std::string>{"pointer_00", "pointer_01", "pointer_02"}));
    // In the same order as the names, with each name resolved as getTexture() would: the middle
    // one is the own texture, not the frame.
    EXPECT_EQ(manager.getTextures("pointer"),
              (std::vector<TexturePtr>{atlasB->getTexture("pointer_00"), own,
                                       atlasB->getTexture("pointer_02")}));
    EXPECT_EQ(manager.getTextures("cone"), (std::vector<TexturePtr>{atlasA->getTexture("cone")}));
}

TEST_F(AssetManagerTest, ZeroPaddedFrameNumbersComeInNumericOrder) {
    image("ball.png");
    std::vector<std::string> frames;
    // Frames are written from 12 down to 0, so the order checked below must come from sorting and
    // not from the file.
    for (int i = 12; i >= 0; --i)
        frames.push_back("football" + std::string(i < 10 ? "_0" : "_") + std::to_string(i));
    writeFile(folder / "ball.xml", sheetXml("ball.png", frames));
    AssetManager manager;
    manager.enqueue(file("ball.xml"));
    manager.enqueue(file("ball.png"));
    load(manager);
    const auto names = manager.getTextureNames("football");
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(names[9], "football_09");
    // Padding makes text order equal number order; without it "football_10" would come before
    // "football_9".
    EXPECT_EQ(names[10], "football_10");
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST_F(AssetManagerTest, UnknownNamesGiveNothingAndChangeNothing) {
    image("field.png");
    AssetManager manager;
    manager.enqueue(file("field.png"));
    load(manager);
    EXPECT_EQ(manager.getTexture("nothing"), nullptr);
    EXPECT_TRUE(manager.getTextures("nothing").empty());
    // A texture of that name exists, but it is not an atlas.
    EXPECT_EQ(manager.getTextureAtlas("field"), nullptr);
    // The failed lookups above must not leave empty entries behind under the names they asked for.
    EXPECT_EQ(manager.getTextureNames(), (std::vector<std::string>{"field"}));
}

TEST_F(AssetManagerTest, SecondBatchLoadsWithItsOwnProgress) {
    image("menu.png");
    image("player11.png");
    writeFile(folder / "player11.xml", sheetXml("player11.png", {"IdlePlayer_01_00"}));
    AssetManager manager;
    manager.enqueue(file("menu.png"));
    std::vector<float> first;
    manager.loadQueue([&](float r) { first.push_back(r); });
    // One file takes one step; the further steps show that a finished batch stays silent.
    for (int i = 0; i < 5; ++i) manager.advanceTime(0.1);
    EXPECT_EQ(first, (std::vector<float>{1.0f}));

    manager.enqueue(file("player11.png"));
    manager.enqueue(file("player11.xml"));
    const auto second = load(manager);
    // Image and description fit into one step, and the ratio counts this batch alone, without the
    // file loaded before.
    EXPECT_EQ(second, (std::vector<float>{1.0f}));
    // The callback of the first batch is not called for the second.
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(manager.getTextureAtlas("player11"));
    EXPECT_TRUE(manager.getTexture("menu"));
}

TEST_F(AssetManagerTest, BatchStartedWhileAnotherLoadsWaitsItsTurn) {
    for (const char* n : {"a.png", "b.png", "c.png", "d.png"}) image(n);
    AssetManager manager;
    std::vector<std::string> calls;
    for (const char* n : {"a.png", "b.png", "c.png"}) manager.enqueue(file(n));
    manager.loadQueue([&](float r) { calls.push_back("first " + std::to_string(r)); });
    // Loads a and b, which gives the first report of 2/3 and leaves c.
    manager.advanceTime(0.1);
    manager.enqueue(file("d.png"));
    manager.loadQueue([&](float r) { calls.push_back("second " + std::to_string(r)); });
    // c from the running batch and d from the waiting one.
    EXPECT_EQ(manager.numQueuedAssets(), 2u);
    for (int i = 0; i < 5; ++i) manager.advanceTime(0.1);
    // d does not change the first batch's total: its ratios remain 2/3 and 1, and the second batch
    // reports only after that.
    EXPECT_EQ(calls, (std::vector<std::string>{"first " + std::to_string(2.0f / 3),
                                               "first 1.000000", "second 1.000000"}));
}

TEST_F(AssetManagerTest, EmptyBatchReportsOneOnTheNextStep) {
    AssetManager manager;
    std::vector<float> ratios;
    manager.loadQueue([&](float r) { ratios.push_back(r); });
    EXPECT_TRUE(ratios.empty());
    manager.advanceTime(0.1);
    // A second step, to show that the 1 is not reported again.
    manager.advanceTime(0.1);
    EXPECT_EQ(ratios, (std::vector<float>{1.0f}));
}

TEST_F(AssetManagerTest, ProgressCallbackMayStartTheNextBatch) {
    image("a.png");
    image("b.png");
    AssetManager manager;
    manager.enqueue(file("a.png"));
    bool secondDone = false;
    manager.loadQueue([&](float r) {
        // Waits for the last report, as the next batch should be started just once.
        if (r < 1) return;
        manager.enqueue(file("b.png"));
        // The inner callback refers to the test's own secondDone, so it stays valid after the
        // outer callback has returned.
        manager.loadQueue([&](float r2) { secondDone = r2 == 1.0f; });
    });
    for (int i = 0; i < 5; ++i) manager.advanceTime(0.1);
    EXPECT_TRUE(secondDone);
    EXPECT_TRUE(manager.getTexture("b"));
}

TEST_F(AssetManagerTest, ScaleFactorAndMipmapsOnlyForPowerOfTwoImages) {
    image("pot.png", 32, 16);
    // 30 is not a power of two, so this image gets no mipmaps even where the manager is asked for
    // them.
    image("npot.png", 30, 16);
    struct Case {
        float scale;
        bool mipmaps;
        bool potMipmaps;
    };
    for (const Case c : {Case{1, true, true}, Case{2, true, true}, Case{1, false, false}}) {
        AssetManager manager(c.scale, c.mipmaps);
        manager.enqueue(file("pot.png"));
        manager.enqueue(file("npot.png"));
        load(manager);
        auto pot = manager.getTexture("pot"), npot = manager.getTexture("npot");
        ASSERT_TRUE(pot && npot);
        EXPECT_EQ(pot->source()->mipmaps, c.potMipmaps);
        EXPECT_FALSE(npot->source()->mipmaps);
        // At scale 2 the 32 pixels count as 16 logical units, while pixelWidth below still gives
        // the real size.
        EXPECT_FLOAT_EQ(pot->width(), 32 / c.scale);
        EXPECT_FLOAT_EQ(npot->height(), 16 / c.scale);
        EXPECT_EQ(pot->source()->pixelWidth, 32);
        ASSERT_TRUE(pot->source()->pixels);  // kept for the renderer's lazy upload
    }
}

TEST_F(AssetManagerTest, AtlasFramesOfAScaledSheetAreInLogicalUnits) {
    image("ui.png", 16, 16);
    writeFile(folder / "ui.xml", sheetXml("ui.png", {"cone"}));
    AssetManager manager(2, true);
    manager.enqueue(file("ui.png"));
    manager.enqueue(file("ui.xml"));
    load(manager);
    auto cone = manager.getTexture("cone");
    ASSERT_TRUE(cone);
    // The frame is 4 pixels wide in the file, which is 2 units at scale 2.
    EXPECT_FLOAT_EQ(cone->width(), 2);
}

TEST_F(AssetManagerTest, AJugglerDrivesTheLoad) {
    for (const char* n : {"a.png", "b.png", "c.png"}) image(n);
    auto manager = std::make_shared<AssetManager>();
    for (const char* n : {"a.png", "b.png", "c.png"}) manager->enqueue(file(n));
    Juggler juggler;
    // The manager is advanced by the juggler like a tween, so the test never calls its
    // advanceTime() itself.
    juggler.add(manager);
    float last = 0;
    manager->loadQueue([&](float r) { last = r; });
    // Two of the three files load in this step, so the ratio stays below 1 until the next.
    juggler.advanceTime(1.0 / 60);
    EXPECT_LT(last, 1.0f);
    juggler.advanceTime(1.0 / 60);
    EXPECT_EQ(last, 1.0f);
    EXPECT_TRUE(juggler.contains(manager));  // stays for the next batch
}

}  // namespace
}  // namespace engine

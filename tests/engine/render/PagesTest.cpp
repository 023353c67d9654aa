#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "GlTestSupport.h"
#include "engine/assets/MipLevels.h"
#include "engine/assets/TextureAtlas.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/platform/Host.h"
#include "engine/platform/MemoryStore.h"

namespace engine::test {
namespace {

class PagesTest : public GlTest {
  protected:
    // A solid sheet of 32 x 32 with one frame, placed on page "p" of 128 pixels.
    static std::shared_ptr<TextureAtlas> placed(std::uint32_t rgba, int x, int y,
                                                const std::string& glyphs = "",
                                                TexturePtr texture = nullptr, int pageSize = 128) {
        std::string error;
        auto atlas = TextureAtlas::parse(
            texture ? texture : solidTexture(32, 32, rgba),
            "<TextureAtlas imagePath=\"s.png\" page=\"p\" pageX=\"" + std::to_string(x) +
                "\" pageY=\"" + std::to_string(y) + "\" pageSize=\"" + std::to_string(pageSize) +
                "\" " + glyphs +
                "><SubTexture name=\"f\" x=\"4\" y=\"4\" width=\"24\" height=\"24\"/>"
                "</TextureAtlas>",
            &error);
        EXPECT_NE(atlas, nullptr) << error;
        return atlas;
    }
};

// Frames of two sheets on one page, one over the other and apart: one draw, each showing its
// own sheet's pixels.
TEST_F(PagesTest, SheetsOfOnePageDrawTogetherWithTheirOwnPixels) {
    const auto red = placed(0xff0000ff, 0, 0), blue = placed(0x0000ffff, 64, 32);
    auto root = std::make_shared<Sprite>();
    for (auto [atlas, x] : {std::pair{red, 0.0f}, {blue, 12.0f}, {red, 40.0f}}) {
        auto image = std::make_shared<Image>(atlas->getTexture("f"));
        image->setX(x);
        root->addChild(image);
    }
    const PixelData pixels = drawFrame(*root, 64, 32);
    EXPECT_EQ(renderer->drawCalls(), 1);
    EXPECT_EQ(renderer->numPages(), 1u);
    EXPECT_TRUE(colorNear(pixelAt(pixels, 6, 12), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(pixels, 30, 12), {0, 0, 255, 255}));
    EXPECT_TRUE(colorNear(pixelAt(pixels, 50, 12), {255, 0, 0, 255}));
}

// Once a page with room for glyphs is drawn, text is baked there and batches with its frames.
TEST_F(PagesTest, TextOnAPageWithGlyphRoomSharesItsDraw) {
    renderer->fonts().registerFile("Verdana Bold", kDejaVuBold);
    const auto sheet = placed(0x00ff00ff, 0, 0, R"(glyphX="64" glyphY="64" glyphSize="64")");
    auto root = std::make_shared<Sprite>();
    auto image = std::make_shared<Image>(sheet->getTexture("f"));
    root->addChild(image);
    auto text = std::make_shared<TextField>(64, 20, "Ok", "Verdana Bold", 12, 0xffffff);
    text->setY(30);
    root->addChild(text);
    drawFrame(*root, 64, 64);  // the page is made in this frame; the text moves there
    const PixelData pixels = drawFrame(*root, 64, 64);
    EXPECT_EQ(renderer->drawCalls(), 1);
    EXPECT_TRUE(colorNear(pixelAt(pixels, 10, 10), {0, 255, 0, 255}));
    const Ink ink = inkBounds(pixels, 200);
    EXPECT_TRUE(ink.found);
    EXPECT_GT(ink.bottom, 34);  // the white glyphs, below the green frame
}

// A picture that was drawn (so uploaded on its own) before its description placed it on a
// page, as when the picture arrives a step before its atlas: its frames then draw its pixels
// from the page, not the page's place in the old texture.
TEST_F(PagesTest, ASheetUploadedBeforeItWasPlacedMovesOntoItsPage) {
    const TexturePtr picture = solidTexture(32, 32, 0x00ff00ff);
    drawFrame(Image(picture), 32, 32);
    const auto green = placed(0x00ff00ff, 64, 64, "", picture);
    auto root = std::make_shared<Sprite>();
    root->addChild(std::make_shared<Image>(green->getTexture("f")));
    const PixelData pixels = drawFrame(*root, 32, 32);
    EXPECT_EQ(renderer->numPages(), 1u);
    EXPECT_TRUE(colorNear(pixelAt(pixels, 12, 12), {0, 255, 0, 255}));
}

// Drawn at a quarter of their size, two mipmapped sheets of one page show their own colours
// from the page's smaller levels: those the decode made on the CPU, put into the page's, or
// (a sheet without them) the ones the GPU makes for the whole page.
TEST_F(PagesTest, MinifiedSheetsShowTheirOwnPixelsFromThePagesSmallerLevels) {
    for (const bool cpuLevels : {true, false}) {
        SCOPED_TRACE(cpuLevels ? "levels made on the CPU" : "levels made by the GPU");
        const auto sheet = [&](std::uint32_t rgba, int x) {
            TexturePtr texture = solidTexture(32, 32, rgba, true);
            if (cpuLevels)
                texture->source()->mipLevels = std::make_shared<const std::vector<PixelData>>(
                    mipLevels(*texture->source()->pixels));
            return placed(rgba, x, 0, "", texture);
        };
        const auto red = sheet(0xff0000ff, 0), blue = sheet(0x0000ffff, 64);
        auto root = std::make_shared<Sprite>();
        for (auto [atlas, x] : {std::pair{red, 0.0f}, {blue, 16.0f}}) {
            auto image = std::make_shared<Image>(atlas->getTexture("f"));
            image->setX(x);
            image->setScaleX(0.25f);
            image->setScaleY(0.25f);
            root->addChild(image);
        }
        const PixelData pixels = drawFrame(*root, 32, 16);
        EXPECT_EQ(renderer->drawCalls(), 1);
        EXPECT_TRUE(colorNear(pixelAt(pixels, 3, 3), {255, 0, 0, 255}));
        EXPECT_TRUE(colorNear(pixelAt(pixels, 19, 3), {0, 0, 255, 255}));
    }
}

// Pages reserved ahead exist, of their size and with storage for their levels when asked,
// before any sheet is uploaded; reserving again keeps them.
TEST_F(PagesTest, ReservedPagesAreMadeBeforeAnySheetWithTheirSizeAndLevels) {
    for (const bool mipmapped : {true, false}) {
        SCOPED_TRACE(mipmapped ? "mipmapped" : "without levels");
        renderer = std::make_unique<Renderer>();
        const std::vector<PageSpec> pages{{"p", 128}, {"q", 64}};
        renderer->reservePages(pages, mipmapped);
        renderer->reservePages(pages, mipmapped);
        EXPECT_EQ(renderer->numPages(), 2u);
        for (const PageSpec& page : pages) {
            const auto state = renderer->pageState(page.name);
            ASSERT_TRUE(state.has_value()) << page.name;
            EXPECT_EQ(state->size, page.size);
            EXPECT_EQ(state->levels, mipmapped);
        }
        EXPECT_FALSE(renderer->pageState("r").has_value());
    }
}

// Sheets going into a reserved page draw exactly the pixels they drew when their first upload
// made the page, at full size and from the smaller levels, also where the reserved page's
// levels are not the sheets' (it is made again as they want it).
TEST_F(PagesTest, SheetsInAReservedPageDrawThePixelsTheyDrewWithoutIt) {
    struct Case {
        const char* name;
        bool sheetMipmaps, cpuLevels, reservedLevels;
    };
    const Case cases[] = {
        {"levels from the CPU", true, true, true},
        {"levels made by the GPU", true, false, true},
        {"sheets without levels, page reserved with", false, false, true},
        {"sheets with levels, page reserved without", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto draw = [&](bool reserve) {
            renderer = std::make_unique<Renderer>();
            if (reserve) renderer->reservePages({{"p", 128}}, c.reservedLevels);
            const auto sheet = [&](std::uint32_t rgba, int x) {
                TexturePtr texture = solidTexture(32, 32, rgba, c.sheetMipmaps);
                if (c.cpuLevels)
                    texture->source()->mipLevels = std::make_shared<const std::vector<PixelData>>(
                        mipLevels(*texture->source()->pixels));
                return placed(rgba, x, 0, "", texture);
            };
            const auto red = sheet(0xff0000ff, 0), blue = sheet(0x0000ffff, 64);
            auto root = std::make_shared<Sprite>();
            for (auto [atlas, x, scale] :
                 {std::tuple{red, 0.0f, 1.0f}, {blue, 24.0f, 0.25f}, {red, 32.0f, 0.25f}}) {
                auto image = std::make_shared<Image>(atlas->getTexture("f"));
                image->setX(x);
                image->setScaleX(scale);
                image->setScaleY(scale);
                root->addChild(image);
            }
            const PixelData pixels = drawFrame(*root, 48, 24);
            EXPECT_EQ(renderer->numPages(), 1u);
            EXPECT_EQ(renderer->drawCalls(), 1);
            return pixels;
        };
        const PixelData without = draw(false), with = draw(true);
        EXPECT_TRUE(colorNear(pixelAt(with, 6, 6), {255, 0, 0, 255}));
        EXPECT_TRUE(colorNear(pixelAt(with, 26, 2), {0, 0, 255, 255}));
        EXPECT_TRUE(with.rgba == without.rgba);
    }
}

// A page larger than the GPU takes is not reserved; its sheets are drawn on their own, as
// without a reservation.
TEST_F(PagesTest, APageOverTheGpusLimitIsNotReservedAndItsSheetsDrawOnTheirOwn) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    ASSERT_GT(maxSize, 0);
    renderer->reservePages({{"p", maxSize * 2}}, true);
    EXPECT_EQ(renderer->numPages(), 0u);
    const auto green = placed(0x00ff00ff, 0, 0, "", nullptr, maxSize * 2);
    const PixelData pixels = drawFrame(Image(green->getTexture("f")), 32, 32);
    EXPECT_EQ(renderer->numPages(), 0u);
    EXPECT_TRUE(colorNear(pixelAt(pixels, 12, 12), {0, 255, 0, 255}));
}

// The part of a shell that every shell shares, with a renderer it can replace (as the browser
// shell does when its WebGL context was lost).
class PagesHost : public Host {
  public:
    PagesHost() : Host(64, 64) {}
    void use(Renderer* renderer) {
        if (renderer != nullptr)
            setRenderer(renderer);
        else
            setRenderer(nullptr);
    }
    std::unique_ptr<Store> openStore(const std::string&, const DocumentKeys&) override {
        return std::make_unique<MemoryStore>();
    }
    void openURL(const std::string&) override {}
    std::string assetRoot() const override { return "."; }
};

// Pages told to a shell reach the renderer it has, and every renderer it makes after.
TEST_F(PagesTest, AShellReservesItsPagesInEachNewRenderer) {
    PagesHost host;
    host.use(renderer.get());
    host.reservePages({{"p", 128}, {"q", 64}}, true);
    EXPECT_EQ(renderer->numPages(), 2u);
    host.use(nullptr);
    renderer = std::make_unique<Renderer>();
    EXPECT_EQ(renderer->numPages(), 0u);
    host.use(renderer.get());
    EXPECT_EQ(renderer->numPages(), 2u);
    const auto q = renderer->pageState("q");
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->size, 64);
    EXPECT_TRUE(q->levels);
    host.use(nullptr);
}

}  // namespace
}  // namespace engine::test

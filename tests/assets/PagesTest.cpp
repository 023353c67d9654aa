/*
 * Checks that atlas sheets laid together on shared pages still give the frames recorded in
 * frames.txt, and that the sheets do not collide there. everyAtlas() loads the sheets and returns
 * their atlases keyed by description name; framesBefore() reads the recorded frames, which refer
 * to the same keys. The first test follows each recorded frame to its texture and page
 * coordinates, while the second needs only the sheets' rectangles, grouped by page.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EmbeddedAtlases.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/TextureAtlas.h"
#include "tests/assets/DeliveredAssets.h"

namespace assets::test {
namespace {

// Every delivered description and every one compiled in, each cut from its own sheet, as the
// game reads them.
std::map<std::string, engine::TextureAtlasPtr> everyAtlas() {
    engine::AssetManager manager(1.0f, true);
    // These 13 have a delivered description; with the five playerXML ones and papersXML added
    // below, the map ends with 19 entries.
    const std::vector<std::string> sheets{
        "ui",       "ball", "gameElements", "player11", "player21", "player31", "player41",
        "player51", "In1",  "In2",          "In3",      "In4",      "In5"};
    for (const auto& s : sheets) {
        manager.enqueue(sdFolder() + "/" + s + ".png");
        manager.enqueue(sdFolder() + "/" + s + ".xml");
    }
    manager.enqueue(sdFolder() + "/papers.png");
    bool done = false;
    manager.loadQueue([&](float ratio) { done = done || ratio >= 1; });
    for (int step = 0; step < 1000 && !done; ++step) manager.advanceTime(1.0 / 60);
    std::map<std::string, engine::TextureAtlasPtr> atlases;
    for (const auto& s : sheets) atlases[s] = manager.getTextureAtlas(s);
    std::string error;
    for (int n = 1; n <= 5; ++n) {
        // Cut from the same In texture as the delivered description, so two atlases share one
        // sheet.
        atlases["playerXML" + std::to_string(n)] =
            engine::TextureAtlas::parse(manager.getTexture("In" + std::to_string(n)),
                                        embeddedAtlas("playerXML" + std::to_string(n)), &error);
    }
    atlases["papersXML"] = engine::TextureAtlas::parse(manager.getTexture("papers"),
                                                       embeddedAtlas("papersXML"), &error);
    return atlases;
}

// One recorded line; a frameWidth that is not above 0 marks an untrimmed frame.
struct FrameBefore {
    std::string description, name;
    float width, height, frameX, frameY, frameWidth, frameHeight;
};

// Fields are split at whitespace and read in the order of the struct's members. A file that cannot
// be opened gives an empty list, not an error; the caller's minimum count catches that.
std::vector<FrameBefore> framesBefore() {
    std::ifstream in(TAMSINOR_TEST_DATA "/frames.txt");
    std::vector<FrameBefore> frames;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        FrameBefore f;
        fields >> f.description >> f.name >> f.width >> f.height >> f.frameX >> f.frameY >>
            f.frameWidth >> f.frameHeight;
        frames.push_back(f);
    }
    return frames;
}

// On their pages, every frame of every sheet keeps its name, its size as drawn and where its
// pixels sit in the untrimmed frame, exactly as the descriptions said before the pages.
TEST(Pages, EveryFrameKeepsItsNameSizeAndTrimOnItsPage) {
    const auto atlases = everyAtlas();
    const auto before = framesBefore();
    ASSERT_GT(before.size(), 1200u);
    std::map<std::string, std::size_t> perDescription;
    for (const FrameBefore& f : before) {
        const auto atlas = atlases.at(f.description);
        ASSERT_NE(atlas, nullptr) << f.description;
        const auto texture = atlas->getTexture(f.name);
        ASSERT_NE(texture, nullptr) << f.description << " " << f.name;
        // Counted so that the last loop can also find frames an atlas holds beyond the recorded
        // ones.
        ++perDescription[f.description];
        EXPECT_EQ(texture->nativeWidth(), f.width) << f.name;
        EXPECT_EQ(texture->nativeHeight(), f.height) << f.name;
        // For a trimmed frame width() must be the untrimmed size, while nativeWidth() above is
        // that of the pixels left after trimming.
        if (f.frameWidth > 0) {
            ASSERT_TRUE(texture->frame().has_value()) << f.name;
            EXPECT_EQ(texture->frame()->x, f.frameX) << f.name;
            EXPECT_EQ(texture->frame()->y, f.frameY) << f.name;
            EXPECT_EQ(texture->width(), f.frameWidth) << f.name;
            EXPECT_EQ(texture->height(), f.frameHeight) << f.name;
        } else {
            EXPECT_FALSE(texture->frame().has_value()) << f.name;
        }
        // Its texture coordinates point at its pixels where the sheet lies on the page.
        const engine::PagePlace& page = texture->source()->page;
        ASSERT_FALSE(page.page.empty()) << f.description;
        // Scaled by the page size, a texture coordinate becomes a page pixel: with the sheet at x
        // 100 and the frame at x 30 in it, uv(0).x is 130 / 2048, which scales back to 130. The
        // tolerance allows for float rounding.
        EXPECT_NEAR(texture->uv(0).x * page.size, page.x + texture->region().x, 1e-3) << f.name;
        EXPECT_NEAR(texture->uv(3).y * page.size, page.y + texture->region().bottom(), 1e-3)
            << f.name;
    }
    // And no description holds a frame more or less than before.
    for (const auto& [name, count] : perDescription)
        EXPECT_EQ(atlases.at(name)->numFrames(), count) << name;
}

// Sheets of one page never overlap one another or the glyphs' room, and the glyphs' room is
// where every sheet of that page says it is.
TEST(Pages, SheetsOfAPageLieApartAndBesideTheGlyphs) {
    const auto atlases = everyAtlas();
    struct Box {
        std::string sheet;
        int x, y, w, h;
    };
    std::map<std::string, std::vector<Box>> pages;
    std::set<std::string> seen;
    // A set drops equal entries, so sheets that agree on the glyph square leave just one for their
    // page.
    std::map<std::string, std::set<std::vector<int>>> glyphRooms;
    for (const auto& [name, atlas] : atlases) {
        const auto& source = *atlas->texture()->source();
        const engine::PagePlace& p = source.page;
        ASSERT_FALSE(p.page.empty()) << name;
        EXPECT_EQ(p.size, 2048) << name;
        // Without this skip, In1 and playerXML1 would be two boxes in the same place and fail as
        // an overlap.
        if (!seen.insert(std::to_string(source.id)).second)
            continue;  // one sheet, two descriptions
        pages[p.page].push_back({name, p.x, p.y, source.pixelWidth, source.pixelHeight});
        if (p.glyphSize > 0) {
            glyphRooms[p.page].insert({p.glyphX, p.glyphY, p.glyphSize});
            // Added again for each sheet that reports it, so a page can hold several equal glyph
            // boxes.
            pages[p.page].push_back({"glyphs", p.glyphX, p.glyphY, p.glyphSize, p.glyphSize});
        }
    }
    EXPECT_EQ(pages.size(), 4u);
    ASSERT_EQ(glyphRooms.size(), 1u);
    EXPECT_EQ(glyphRooms.begin()->second.size(), 1u);
    for (const auto& [page, boxes] : pages) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Box& a = boxes[i];
            EXPECT_LE(a.x + a.w, 2048) << a.sheet;
            EXPECT_LE(a.y + a.h, 2048) << a.sheet;
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& b = boxes[j];
                // Passes over those repeated glyph boxes. Sheets are named by their map keys,
                // which are distinct, so no pair of sheets is lost.
                if (a.sheet == b.sheet) continue;
                // One box must end before the other begins on at least one axis. Touching edges
                // count as apart: a sheet at x 0, 512 wide, beside one at x 512 gives 512 <= 512.
                const bool apart =
                    a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                EXPECT_TRUE(apart) << page << ": " << a.sheet << " and " << b.sheet;
            }
        }
    }
}

}  // namespace
}  // namespace assets::test

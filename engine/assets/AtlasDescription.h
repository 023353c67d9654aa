#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/display/Geometry.h"

namespace engine {

// The parsed text of a Sparrow/Starling atlas description, before it meets its texture:
//   <TextureAtlas imagePath="sheet.png">
//     <SubTexture name="a" x y width height [frameX frameY frameWidth frameHeight]
//                 [rotated="true"]/>...
//   </TextureAtlas>
// Numbers are pixels. A rotated region is stored turned 90 degrees clockwise in the sheet;
// its width and height are the stored size, its frame the size as drawn. The root may also say
// where the sheet goes on a shared GPU page (PagePlace): page="name" pageX pageY pageSize, and
// for the page that holds the glyphs glyphX glyphY glyphSize.
struct AtlasDescription {
    struct Entry {
        std::string name;
        Rectangle region;
        std::optional<Rectangle> frame;
        bool rotated = false;
    };

    std::string imagePath;
    std::optional<PagePlace> page;
    std::vector<Entry> entries;
    // Why single entries were left out (missing name, bad numbers...).
    std::vector<std::string> skipped;

    // None on a hard error (not XML, truncated, wrong root element), with the reason in
    // error when given.
    static std::optional<AtlasDescription> parse(const std::string& xml, std::string* error);
};

}  // namespace engine

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/display/Geometry.h"

namespace engine {

// The parsed text of a Sparrow/Starling atlas description, before it meets its texture:
//   <TextureAtlas imagePath="sheet.png">
//     <SubTexture name="a" x y width height [frameX frameY frameWidth frameHeight]
//                 [rotated="true"]/>...
//   </TextureAtlas>
// Numbers are pixels. A rotated region is stored turned 90 degrees clockwise in the sheet;
// its width and height are the stored size, its frame the size as drawn.
struct AtlasDescription {
    struct Entry {
        std::string name;
        Rectangle region;
        std::optional<Rectangle> frame;
        bool rotated = false;
    };

    std::string imagePath;
    std::vector<Entry> entries;
    // Why single entries were left out (missing name, bad numbers...).
    std::vector<std::string> skipped;

    // None on a hard error (not XML, truncated, wrong root element), with the reason in
    // error when given.
    static std::optional<AtlasDescription> parse(const std::string& xml, std::string* error);
};

}  // namespace engine

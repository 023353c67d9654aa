#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

namespace assets {

// Collects named frames (cairo image surfaces, ARGB32) and packs them into one power-of-two
// sheet, written as NAME.png beside a Sparrow-style NAME.xml:
//   <TextureAtlas imagePath="NAME.png"><SubTexture name x y width height
//                 [frameX frameY frameWidth frameHeight]/>...</TextureAtlas>
// Frames keep their full size (no trimming) unless trim is asked for; packing is
// deterministic (same input, same bytes).
class AtlasBuilder {
  public:
    explicit AtlasBuilder(std::string name, int padding = 2);
    ~AtlasBuilder();
    AtlasBuilder(const AtlasBuilder&) = delete;
    AtlasBuilder& operator=(const AtlasBuilder&) = delete;

    // Takes its own reference to the surface.
    void add(const std::string& frameName, cairo_surface_t* surface, bool trim = false);

    // Packs and writes NAME.png and NAME.xml into dir; returns the XML text.
    std::string write(const std::filesystem::path& dir);
    // Packs and writes only the image; returns the XML text (for descriptions compiled in).
    std::string writeImageOnly(const std::filesystem::path& dir);

  private:
    struct Frame;
    std::string name_;
    int padding_;
    std::vector<Frame> frames_;
};

}  // namespace assets

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AtlasDescription.h"
#include "engine/assets/Texture.h"

namespace engine {

// Named frames cut out of one texture. Names are kept in ascending order (std::string
// comparison), so frames fetched by a prefix come in name order: zero-padded numbers play
// in sequence.
class TextureAtlas {
  public:
    explicit TextureAtlas(TexturePtr texture, std::string imagePath = "");
    // Adds the entries that fit inside the texture; the rest are logged with label and left
    // out.
    TextureAtlas(TexturePtr texture, const AtlasDescription& description,
                 const std::string& label = "texture atlas");

    // Null on a hard parse error (reason in error); single bad entries are logged and left
    // out.
    static std::shared_ptr<TextureAtlas> parse(TexturePtr texture, const std::string& xml,
                                               std::string* error);

    // region and frame in pixels of the atlas texture, as in the description. False (and
    // nothing added) when the region does not lie inside the texture or the name is taken.
    bool addRegion(const std::string& name, Rectangle region,
                   std::optional<Rectangle> frame = std::nullopt, bool rotated = false,
                   std::string* error = nullptr);

    TexturePtr getTexture(const std::string& name) const;  // null when unknown
    std::vector<TexturePtr> getTextures(const std::string& prefix = "") const;
    std::vector<std::string> getNames(const std::string& prefix = "") const;

    const TexturePtr& texture() const { return texture_; }
    const std::string& imagePath() const { return imagePath_; }
    std::size_t numFrames() const { return frames_.size(); }

  private:
    TexturePtr texture_;
    std::string imagePath_;
    std::map<std::string, TexturePtr> frames_;
};

using TextureAtlasPtr = std::shared_ptr<TextureAtlas>;

}  // namespace engine

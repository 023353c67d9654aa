/*
 * Cuts named frames out of one sheet and looks them up by name or prefix. parse turns XML into an
 * AtlasDescription and hands it to the describing constructor, which places the sheet on its page
 * and then passes each entry through addRegion. Descriptions count in pixels while Texture works
 * in logical units, so addRegion checks bounds in pixels and converts just before it makes the
 * frame. Bad entries are logged and skipped, and the rest still load.
 */
#include "engine/assets/TextureAtlas.h"

#include "engine/assets/NamePrefix.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

Rectangle toLogical(const Rectangle& r, float scale) {
    return {r.x / scale, r.y / scale, r.width / scale, r.height / scale};
}

// Sheet sizes are whole pixels; a little slack absorbs float rounding of scaled regions.
constexpr float kSlack = 1e-3f;

}  // namespace

TextureAtlas::TextureAtlas(TexturePtr texture, std::string imagePath)
    : texture_(std::move(texture)), imagePath_(std::move(imagePath)) {}

// With a null texture this still completes: the page step is passed over and every entry is
// refused by addRegion with a warning. A sheet already at the described place is not placed again,
// which would needlessly make its frames recompute their coordinates.
TextureAtlas::TextureAtlas(TexturePtr texture, const AtlasDescription& description,
                           const std::string& label)
    : TextureAtlas(std::move(texture), description.imagePath) {
    for (const auto& why : description.skipped) {
        Log::warning(label + ": skipped " + why);
    }
    // Where its pixels go on the GPU; a place they do not fit leaves them a texture of their own.
    if (description.page && texture_ && texture_->source() &&
        texture_->source()->page != *description.page &&
        !texture_->source()->place(*description.page)) {
        Log::warning(label + ": the sheet does not fit its place on page '" +
                     description.page->page + "'; drawn as a texture of its own");
    }
    // Frames come after the placement, so the coordinates they cache on creation are already those
    // of the page.
    for (const auto& e : description.entries) {
        std::string why;
        if (!addRegion(e.name, e.region, e.frame, e.rotated, &why)) {
            Log::warning(label + ": skipped SubTexture '" + e.name + "': " + why);
        }
    }
}

std::shared_ptr<TextureAtlas> TextureAtlas::parse(TexturePtr texture, const std::string& xml,
                                                  std::string* error) {
    if (!texture) {
        if (error != nullptr) *error = "no texture for the atlas";
        return nullptr;
    }
    // A hard parse error leaves its reason in error through this call. Problems with single
    // entries don't reach error; the constructor logs them under its default label.
    auto description = AtlasDescription::parse(xml, error);
    if (!description) return nullptr;
    return std::make_shared<TextureAtlas>(std::move(texture), *description);
}

bool TextureAtlas::addRegion(const std::string& name, Rectangle region,
                             std::optional<Rectangle> frame, bool rotated, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) *error = why;
        return false;
    };
    if (!texture_) return fail("atlas has no texture");
    // The first entry of a name wins; a later duplicate leaves it untouched.
    if (frames_.count(name) != 0) return fail("duplicate name");
    // nativeWidth is logical, so multiplying by the scale gives pixels again: 512 units at scale 2
    // are 1024. When the atlas texture is itself a region, the limit is that region's size, not
    // the whole source's.
    const float scale = texture_->source()->scale;
    const float sheetW = texture_->nativeWidth() * scale;
    const float sheetH = texture_->nativeHeight() * scale;
    if (region.x < 0 || region.y < 0 || region.right() > sheetW + kSlack ||
        region.bottom() > sheetH + kSlack) {
        // Casting to int drops fractions in the message only; the check above used the full
        // values.
        return fail("region " + std::to_string(static_cast<int>(region.x)) + "," +
                    std::to_string(static_cast<int>(region.y)) + " " +
                    std::to_string(static_cast<int>(region.width)) + "x" +
                    std::to_string(static_cast<int>(region.height)) + " lies outside the " +
                    std::to_string(static_cast<int>(sheetW)) + "x" +
                    std::to_string(static_cast<int>(sheetH)) + " texture");
    }
    std::optional<Rectangle> logicalFrame;
    if (frame) logicalFrame = toLogical(*frame, scale);
    // At scale 2, a region at x 100 and 64 wide becomes x 50 and 32 wide. fromRegion then adds the
    // atlas texture's own offset within the source.
    frames_.emplace(name,
                    Texture::fromRegion(texture_, toLogical(region, scale), logicalFrame, rotated));
    return true;
}

TexturePtr TextureAtlas::getTexture(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

// An empty prefix matches every name, so the default returns all frames. Order is by character,
// not by number: "walk_10" comes before "walk_2".
std::vector<TexturePtr> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<TexturePtr> out;
    forEachWithPrefix(frames_, prefix,
                      [&](const std::string&, const TexturePtr& t) { out.push_back(t); });
    return out;
}

// Walks the same map in the same order as getTextures, so for one prefix the two results match
// index by index.
std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> out;
    forEachWithPrefix(frames_, prefix,
                      [&](const std::string& name, const TexturePtr&) { out.push_back(name); });
    return out;
}

}  // namespace engine

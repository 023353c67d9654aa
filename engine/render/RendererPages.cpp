#include <GLES2/gl2.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/GlErrors.h"
#include "engine/render/GlTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextDrawer.h"

namespace engine {
namespace {

// The CPU-made levels of a placed sheet that lie inside its page's levels: a place not aligned
// to a level's size would run past the page there, and levels that small are never seen.
int levelsThatFit(const TextureSource& source) {
    const PagePlace& place = source.page;
    int fit = 0;
    for (const PixelData& pixels : *source.mipLevels) {
        const int level = fit + 1;
        const int x = place.x >> level, y = place.y >> level, size = place.size >> level;
        if (x + pixels.width > size || y + pixels.height > size) break;
        ++fit;
    }
    return fit;
}

}  // namespace

GLuint Renderer::gpuTextureOf(const TextureSource& source) {
    if (!source.page.page.empty()) {
        if (inPage(source)) return static_cast<const GlTexture*>(source.gpu.get())->name();
        ++uploadsWhenDrawn_;
        uploadIntoPage(source, SIZE_MAX);
        // A page that could not be made left the sheet a texture of its own, uploaded now.
        if (!source.page.page.empty())
            return static_cast<const GlTexture*>(source.gpu.get())->name();
    } else {
        const auto* own = static_cast<const GlTexture*>(source.gpu.get());
        if (own == nullptr || !own->belongsTo(owner_) || !own->uploaded()) ++uploadsWhenDrawn_;
    }
    return GlTexture::forSource(source, owner_, maxTextureSize_);
}

bool Renderer::inPage(const TextureSource& source) const {
    if (!source.gpu) return false;
    const auto page = pages_.find(source.page.page);
    // A sheet uploaded on its own before its description placed it (the picture can arrive a
    // step before its atlas) is not in its page yet.
    return page != pages_.end() && page->second.texture.get() == source.gpu.get();
}

bool Renderer::needsNewPage(const TextureSource& source) const {
    if (source.page.page.empty() || inPage(source)) return false;
    const auto page = pages_.find(source.page.page);
    return page == pages_.end() || !takes(page->second, source);
}

Renderer::Page Renderer::Page::made(const GlOwnerPtr& owner, int size, bool mipmapped) {
    Page page{GlTexture::makeEmpty(owner, size, size, mipmapped)};
    page.levelsAllocated = mipmapped;
    return page;
}

bool Renderer::takes(const Page& page, const TextureSource& source) {
    // A reserved page of other levels is made again as the sheet wants it, as without one.
    return page.texture && page.texture->width() == source.page.size &&
           (!page.reserved || page.levelsAllocated == source.mipmaps);
}

void Renderer::reservePages(const std::vector<PageSpec>& pages, bool mipmapped) {
    for (const PageSpec& spec : pages) {
        if (spec.size <= 0 || spec.size > maxTextureSize_ || pages_.contains(spec.name)) continue;
        pages_[spec.name] = Page::made(owner_, spec.size, mipmapped);
        pages_[spec.name].reserved = true;
    }
    // The driver does its part now, not in the first frame that fills a page.
    if (!pages.empty()) glFinish();
}

std::optional<Renderer::PageState> Renderer::pageState(const std::string& name) const {
    const auto page = pages_.find(name);
    if (page == pages_.end()) return std::nullopt;
    return PageState{page->second.texture->width(), page->second.levelsAllocated};
}

bool Renderer::uploadIntoPage(const TextureSource& source, std::size_t maxBytes) {
    if (inPage(source)) return true;
    const PagePlace& place = source.page;
    GlTexture::ensurePixels(source);  // dropped after an upload elsewhere
    const bool usable = source.pixels && source.pixels->width == source.pixelWidth &&
                        source.pixels->height == source.pixelHeight &&
                        source.pixels->rgba.size() ==
                            static_cast<size_t>(source.pixelWidth) * source.pixelHeight * 4;
    if (!usable || place.size > maxTextureSize_) {
        if (usable) {
            Log::warning("Renderer: page '" + place.page + "' of " + std::to_string(place.size) +
                         " px is larger than the GPU's limit of " +
                         std::to_string(maxTextureSize_) + "; its sheets are drawn on their own");
        }
        sheetsInProgress_.erase(source.id);
        auto& own = const_cast<TextureSource&>(source);
        own.page = {};
        ++own.placement;
        return GlTexture::uploadPart(source, owner_, maxTextureSize_, maxBytes);
    }
    Page& page = pages_[place.page];
    if (!takes(page, source)) {
        // Empty at first (WebGL fills it with zeros); each sheet fills its own place. Its
        // storage is one call a frame cannot split, so it is a part of its own.
        page = Page::made(owner_, place.size, source.mipmaps);
        if (maxBytes != SIZE_MAX) return false;
    }
    page.reserved = false;
    // Levels made on the CPU go into the page's; once the GPU makes the page's levels (a sheet
    // came without them), it makes them all.
    const bool cpuLevels =
        source.mipmaps && page.cpuLevels && source.mipLevels && !source.mipLevels->empty() &&
        (page.levelsAllocated || (page.levelsAllocated = page.texture->allocateLevels()));
    const int levels = 1 + (cpuLevels ? levelsThatFit(source) : 0);
    SheetProgress& progress = sheetsInProgress_[source.id];
    // Begun in a page since made again: it starts over.
    if (progress.page != page.texture.get()) progress = {page.texture.get(), 0, 0};
    while (progress.level < levels) {
        const PixelData& pixels =
            progress.level == 0 ? *source.pixels
                                : (*source.mipLevels)[static_cast<std::size_t>(progress.level - 1)];
        const std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * 4;
        const int rows = std::clamp(static_cast<int>(std::min<std::size_t>(
                                        maxBytes / rowBytes, static_cast<std::size_t>(INT_MAX))),
                                    1, pixels.height - progress.row);
        page.texture->updateRegion(
            place.x >> progress.level, (place.y >> progress.level) + progress.row, pixels.width,
            rows, &pixels.rgba[static_cast<std::size_t>(progress.row) * rowBytes], progress.level);
        progress.row += rows;
        if (progress.row == pixels.height) {
            progress.row = 0;
            ++progress.level;
        }
        const std::size_t sent = rowBytes * static_cast<std::size_t>(rows);
        if (sent >= maxBytes) break;
        maxBytes -= sent;
    }
    if (progress.level < levels) return false;
    sheetsInProgress_.erase(source.id);
    sheetInPage(page, source, cpuLevels);
    return true;
}

void Renderer::sheetInPage(Page& page, const TextureSource& source, bool cpuLevels) {
    if (source.mipmaps) {
        page.mipmaps = true;
        if (!cpuLevels) {
            page.cpuLevels = false;
            page.mipmapsDirty = pagesDirty_ = true;
        }
    } else {
        // A sheet without levels has none to give the page's: the GPU makes them all.
        page.cpuLevels = false;
        if (page.mipmaps) page.mipmapsDirty = pagesDirty_ = true;
    }
    checkGlErrors("page upload");
    GlTexture::dropPixels(source);
    source.gpu = page.texture;
    const PagePlace& place = source.page;
    if (place.glyphSize > 0)
        text_->usePage(page.texture, place.page, place.glyphX, place.glyphY, place.glyphSize);
}

void Renderer::pageChanged(const std::string& name) {
    const auto found = pages_.find(name);
    // New glyphs are drawn at their own size, from the page's first level: only a page whose
    // levels the GPU makes makes them again.
    if (found == pages_.end() || !found->second.mipmaps || found->second.cpuLevels) return;
    found->second.mipmapsDirty = pagesDirty_ = true;
}

void Renderer::generateDirtyMipmaps() {
    pagesDirty_ = false;
    for (auto& [name, page] : pages_) {
        if (!page.mipmapsDirty) continue;
        page.mipmapsDirty = false;
        page.texture->generateMipmaps();
    }
}

}  // namespace engine

/*
 * Keeps fonts in registration order, scans that list on each lookup and answers an unknown name
 * with the first entry. Registering a file loads the font and then takes the same path as a
 * ready-made one, so the revision and the warnings are reset in one place.
 */
#include "engine/text/FontRegistry.h"

#include "engine/platform/Log.h"

namespace engine {

bool FontRegistry::registerFile(const std::string& name, const std::string& path) {
    std::string error;
    auto font = Font::load(path, &error);
    if (!font) {
        Log::warning("Fonts: cannot register \"" + name + "\": " + error);
        return false;
    }
    registerFont(name, std::move(font));
    return true;
}

void FontRegistry::registerFont(const std::string& name, std::shared_ptr<const Font> font) {
    // A null font is dropped before anything changes, so entries in the list are never null and
    // the revision stays put.
    if (!font) return;
    ++revision_;
    reportedMissing_.clear();  // the fallback may be another font now: say so again
    for (auto& [existing, registered] : fonts_) {
        if (existing == name) {
            // Replacing in place keeps the entry's position, so registering the first name again
            // changes the fallback font too.
            registered = std::move(font);
            return;
        }
    }
    fonts_.emplace_back(name, std::move(font));
}

bool FontRegistry::has(const std::string& name) const {
    for (const auto& entry : fonts_)
        if (entry.first == name) return true;
    return false;
}

std::shared_ptr<const Font> FontRegistry::find(const std::string& name) const {
    for (const auto& [registeredName, font] : fonts_)
        if (registeredName == name) return font;
    if (reportedMissing_.insert(name).second) {
        if (fonts_.empty())
            Log::warning("Fonts: no font \"" + name + "\" and none registered; text not drawn");
        else
            Log::warning("Fonts: no font \"" + name + "\", using \"" + fonts_.front().first +
                         "\" instead");
    }
    return fonts_.empty() ? nullptr : fonts_.front().second;
}

}  // namespace engine

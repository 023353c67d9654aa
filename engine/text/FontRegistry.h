#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/Font.h"

namespace engine {

// Fonts by the names text fields use. A name that is not registered falls back to the first
// font registered (logged once per name), so a text never vanishes for want of its font.
class FontRegistry {
  public:
    // Loads a TTF/OTF file under a name (replacing a font of that name). False, with a log
    // line naming the file and the reason, when it cannot be read.
    bool registerFile(const std::string& name, const std::string& path);
    void registerFont(const std::string& name, std::shared_ptr<const Font> font);

    bool has(const std::string& name) const;
    bool empty() const { return fonts_.empty(); }
    // The font of a name, or the fallback; null only when nothing is registered.
    std::shared_ptr<const Font> find(const std::string& name) const;

    // Bumped by every registration, so caches of resolved names know to look again.
    unsigned revision() const { return revision_; }

  private:
    std::vector<std::pair<std::string, std::shared_ptr<const Font>>> fonts_;
    mutable std::set<std::string> reportedMissing_;
    unsigned revision_ = 0;
};

}  // namespace engine

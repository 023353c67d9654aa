/*
 * Writes the settings and the visible texts as JSON. For the texts it walks two trees, the stage
 * and then the overlay, with one shared collector; each tree brings its own conversion to canvas
 * units, so the entries of both can be compared directly.
 */
#include "apps/driver/SettingsDump.h"

#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/platform/Overlay.h"
#include "training/settings/Settings.h"
#include "training/settings/TextFit.h"

namespace driver {

using nlohmann::json;

namespace {

// One hidden or fully transparent ancestor is enough to hide the object, so the whole parent chain
// is walked.
bool shown(const engine::DisplayObject& object) {
    for (const engine::DisplayObject* o = &object; o != nullptr; o = o->parent()) {
        if (!o->visible() || o->alpha() <= 0) return false;
    }
    return true;
}

template <class Fn>
void eachObject(const engine::DisplayObject& object, const Fn& fn) {
    fn(object);
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&object)) {
        for (const auto& child : sprite->children()) eachObject(*child, fn);
    }
}

template <class Canvas>
void collectTexts(json& out, const engine::DisplayObject& root, const Canvas& canvas) {
    eachObject(root, [&](const engine::DisplayObject& o) {
        const auto* field = dynamic_cast<const engine::TextField*>(&o);
        if (field == nullptr || field->text().empty() || !shown(o)) return;
        // Measured against the same root as the box, so one conversion fits both.
        const auto drawn = training::TextFit::drawnBounds(*field, &root);
        out.push_back({{"text", field->text()},
                       {"size", field->fontSize()},
                       {"box", canvas(field->getBounds(&root))},
                       {"drawn", drawn ? canvas(*drawn) : json(nullptr)}});
    });
}

}  // namespace

json settingsDump() {
    return training::Settings::toJson();
}

json textBoundsDump(const engine::Stage& stage, const engine::Overlay& overlay) {
    json out = json::array();
    // Device pixels back to canvas units, as the game's root is fitted; the overlay is laid
    // out in canvas units.
    const auto& v = stage.viewport();
    const auto s = static_cast<float>(v.scale);
    const auto ox = static_cast<float>(v.originX), oy = static_cast<float>(v.originY);
    collectTexts(out, stage, [&](const engine::Rectangle& r) {
        // The origin shifts positions but not sizes. With scale 2 and origin x 100, a box at x 300
        // and 80 wide becomes x 100 and 40 wide.
        return json{(r.x - ox) / s, (r.y - oy) / s, r.width / s, r.height / s};
    });
    collectTexts(out, overlay, [](const engine::Rectangle& r) {
        return json{r.x, r.y, r.width, r.height};
    });
    return out;
}

}  // namespace driver

/*
 * Gathers a JSON picture of the game for a script to read. From construction to destruction it
 * listens to the log, the analytics and the sound effects, and queues what they report. Each dump
 * hands over those queues and starts them afresh, while the screen, buttons, texts, match and
 * counts are read as they stand at that moment. The button list can also be asked for alone, and
 * that leaves the queues as they are.
 */
#include "apps/driver/StateDump.h"

#include <optional>
#include <unordered_map>
#include <utility>

#include "apps/driver/Counts.h"
#include "apps/driver/MatchDump.h"
#include "apps/driver/SettingsDump.h"
#include "apps/driver/ThresholdDump.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Overlay.h"
#include "engine/platform/Platform.h"
#include "training/Assets.h"
#include "training/FXSounds.h"
#include "training/Main.h"
#include "training/ProgressScreen.h"
#include "training/RenderEngine.h"
#include "training/SaveLoadGame.h"
#include "training/analytics/Analytics.h"
#include "training/controls/ButtonBase.h"
#include "training/game/Game.h"

namespace driver {

using nlohmann::json;
using training::Main;

namespace {

// Unlike the test behind textBounds, this ignores alpha, so a fully transparent text can be in
// "texts" and not in "textBounds".
bool effectivelyVisible(const engine::DisplayObject& object) {
    for (const engine::DisplayObject* o = &object; o != nullptr; o = o->parent()) {
        if (!o->visible()) return false;
    }
    return true;
}

// An ancestor that takes no touches blocks everything below it, so the object's own flag is not
// enough.
bool effectivelyTouchable(const engine::DisplayObject& object) {
    for (const engine::DisplayObject* o = &object; o != nullptr; o = o->parent()) {
        if (!o->touchable()) return false;
    }
    return true;
}

template <class Fn>
void forEachObject(const engine::DisplayObject& object, const Fn& fn) {
    fn(object);
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&object)) {
        for (const auto& child : sprite->children()) forEachObject(*child, fn);
    }
}

}  // namespace

StateDump::StateDump(engine::Platform& platform, StoreReader store, std::size_t keep)
    : platform_(platform), store_(std::move(store)), keep_(keep) {
    // The three callbacks hold this pointer, so the object must stay at the same address while
    // they are set.
    engine::Log::setSink([this](const std::string& line) { collect(trace_, line); });
    training::Analytics::setSink([this](const std::string& event, const json& props) {
        collect(analytics_, {{"event", event}, {"props", props}});
    });
    training::FXSounds::setPlayObserver([this](const std::string& id, double volume) {
        collect(sounds_, {{"id", id}, {"volume", volume}});
    });
}

StateDump::~StateDump() {
    // Without these resets, a later log line, event or sound would call into a destroyed object.
    engine::Log::setSink(nullptr);
    training::Analytics::setSink(nullptr);
    training::FXSounds::setPlayObserver(nullptr);
}

void StateDump::collect(json& list, json entry) {
    // A keep_ of 0 means no limit. Otherwise the oldest entry makes room: with 3, the fourth entry
    // pushes out the first.
    if (keep_ > 0 && list.size() >= keep_) list.erase(list.begin());
    list.push_back(std::move(entry));
}

std::unordered_map<const void*, std::string> StateDump::textureNames() {
    std::unordered_map<const void*, std::string> names;
    const auto& manager = training::Assets::manager;
    // With no asset manager there are no names, and buttons are then listed with an empty texture.
    if (!manager) return names;
    // Both lists go by name, so they pair up; a texture under two names keeps the first.
    const auto textures = manager->getTextures();
    const auto all = manager->getTextureNames();
    // Stops at the shorter list, so a difference in length cannot read past either end.
    for (std::size_t i = 0; i < textures.size() && i < all.size(); ++i) {
        names.emplace(textures[i].get(), all[i]);
    }
    return names;
}

std::vector<StateDump::Button> StateDump::visibleButtons(bool named) const {
    std::vector<Button> result;
    if (training::RenderEngine::_instance == nullptr) return result;
    // Device pixels back to canvas units, as the game's root is fitted.
    const auto& v = platform_.stage().viewport();
    const auto s = static_cast<float>(v.scale);
    const auto ox = static_cast<float>(v.originX), oy = static_cast<float>(v.originY);
    // Filled at the first visible button, so a screen without one never pays for the lookup. The
    // keys are plain addresses, used only during this call.
    std::optional<std::unordered_map<const void*, std::string>> names;
    forEachObject(*training::RenderEngine::_instance, [&](const engine::DisplayObject& o) {
        auto* button = dynamic_cast<training::ButtonBase*>(const_cast<engine::DisplayObject*>(&o));
        if (button == nullptr || !effectivelyVisible(o)) return;
        // The point reported is the button's own local origin. With scale 2 and origin x 100, a
        // global x of 500 becomes 200 on the canvas.
        auto centre = o.localToGlobal({0, 0});
        centre = {centre.x - ox, centre.y - oy};
        const std::string* label = button->labelText();
        if (!names) names = named ? textureNames() : decltype(names)::value_type{};
        // Not found when names were not asked for or the texture is not the manager's; the name is
        // then empty.
        const auto named = names->find(button->normalTexture().get());
        // A button that cannot be pressed is still listed, with touchable false; that takes a
        // touchable parent chain as well as an enabled button.
        result.push_back({button, label ? *label : std::string(),
                          named == names->end() ? std::string() : named->second, centre.x / s,
                          centre.y / s, effectivelyTouchable(o) && button->enabled()});
    });
    return result;
}

void StateDump::collectTexts(const engine::DisplayObject& root, json& out) const {
    forEachObject(root, [&](const engine::DisplayObject& o) {
        const auto* field = dynamic_cast<const engine::TextField*>(&o);
        if (field != nullptr && !field->text().empty() && effectivelyVisible(o)) {
            out.push_back(field->text());
        }
    });
}

json StateDump::dump() {
    json d;
    d["t"] = platform_.clock().now();
    auto* screen = Main::_instance ? Main::_instance->currentScreen() : nullptr;
    d["screen"] = screen ? json(screen->name()) : json(nullptr);
    d["loading"] = platform_.overlay().loadingVisible();
    d["store"] = store_ ? store_() : json::object();
    // The exchange empties the queue as it is read, so an entry appears in one dump only and the
    // next starts from an empty array, not null.
    d["sounds"] = std::exchange(sounds_, json::array());
    d["analytics"] = std::exchange(analytics_, json::array());
    d["trace"] = std::exchange(trace_, json::array());
    json buttons = json::array();
    for (const auto& b : visibleButtons()) {
        buttons.push_back({{"label", b.label},
                           {"texture", b.texture},
                           {"x", b.x},
                           {"y", b.y},
                           {"touchable", b.touchable}});
    }
    d["buttons"] = buttons;
    json texts = json::array();
    collectTexts(platform_.stage(), texts);
    d["texts"] = texts;
    d["match"] = training::Game::_instance ? matchDump(*training::Game::_instance) : json(nullptr);
    d["history"] = training::SaveLoadGame::history.toJson();
    d["counts"] = countsOf(platform_).toJson();
    d["settings"] = settingsDump();
    d["textBounds"] = textBoundsDump(platform_.stage(), platform_.overlay());
    // With no current screen the cast gives null as well. The key is then left out, whereas
    // "screen" and "match" are written as null when there is none.
    if (const auto* progress = dynamic_cast<const training::ProgressScreen*>(screen)) {
        d["progress"] = progress->dumpState();
    }
    if (json threshold = thresholdDump(screen); !threshold.is_null()) {
        d["threshold"] = std::move(threshold);
    }
    return d;
}

}  // namespace driver

/*
 * Works out whether a tap at a button's centre would press it. of climbs from the button through
 * its parents to gather visibility and touchability, then compares the centre with the visible
 * part of the canvas. whyNot puts the failed conditions into words.
 */
#include "training/controls/ButtonReach.h"

#include <cmath>
#include <sstream>

#include "training/Main.h"
#include "training/RenderEngine.h"
#include "training/controls/ButtonBase.h"

namespace training {

namespace {

// Coordinates are rounded to whole units: (319.6, -140.2) reads "at (320, -140)".
std::string at(engine::Point p) {
    std::ostringstream s;
    s << "at (" << std::lround(p.x) << ", " << std::lround(p.y) << ")";
    return s.str();
}

}  // namespace

ButtonReach ButtonReach::of(const ButtonBase& button) {
    ButtonReach r;
    const RenderEngine* root = RenderEngine::_instance;
    bool underRoot = false;
    r.shown = r.touchable = true;
    // The walk starts at the button itself, and a single hidden or untouchable ancestor settles
    // the flag for good.
    for (const engine::DisplayObject* o = &button; o != nullptr; o = o->parent()) {
        r.shown = r.shown && o->visible();
        r.touchable = r.touchable && o->touchable();
        if (o == root) underRoot = true;
    }
    r.shown = r.shown && underRoot;
    r.touchable = r.touchable && button.enabled();
    // Without a render engine or Main there is nothing to measure against; onCanvas stays false,
    // so the button counts as not pressable.
    if (root == nullptr || Main::_instance == nullptr) return r;
    r.centre = root->globalToLocal(button.localToGlobal({0, 0}));
    const auto& v = Main::_instance->viewport();
    // The left and top edges belong to the canvas, the right and bottom ones do not: with a
    // visible range of 0 to 640, x = 640 is outside.
    r.onCanvas = r.centre.x >= v.visibleX && r.centre.x < v.visibleRight() &&
                 r.centre.y >= v.visibleY && r.centre.y < v.visibleBottom();
    return r;
}

std::string ButtonReach::whyNot() const {
    if (pressable()) return {};
    std::string why = at(centre);
    // Hidden ends the report, while being off the canvas and not touchable can be named together.
    if (!shown) return why + ", hidden";
    if (!onCanvas && Main::_instance != nullptr) {
        const auto& v = Main::_instance->viewport();
        // Height is tested first, so a button beyond a corner is called above or below, not left
        // or right.
        const char* side = centre.y < v.visibleY           ? "above"
                           : centre.y >= v.visibleBottom() ? "below"
                           : centre.x < v.visibleX         ? "left of"
                                                           : "right of";
        why += std::string(", ") + side + " the canvas";
    }
    if (!touchable) why += ", not touchable";
    return why;
}

}  // namespace training

/*
 * Converts a touch's stage position into an object's own space, and tells whether the touch
 * belongs to an object by climbing from its target through the parents.
 */
#include "engine/events/TouchEvent.h"

#include "engine/display/DisplayObject.h"
#include "engine/display/Sprite.h"

namespace engine {

Point Touch::getLocation(const DisplayObject& space) const {
    return space.globalToLocal({globalX, globalY});
}

Point Touch::getPreviousLocation(const DisplayObject& space) const {
    return space.globalToLocal({previousGlobalX, previousGlobalY});
}

const Touch* TouchEvent::getTouch(const DisplayObject& object) const {
    for (const DisplayObject* o = touch.target; o != nullptr; o = o->parent()) {
        // Points into this event's own copy, so the result must not outlive the event.
        if (o == &object) return &touch;
    }
    return nullptr;
}

const Touch* TouchEvent::getTouch(const DisplayObject& object, TouchPhase phase) const {
    return touch.phase == phase ? getTouch(object) : nullptr;
}

}  // namespace engine

#pragma once

#include "engine/display/Geometry.h"
#include "engine/events/EventDispatcher.h"

namespace engine {

class DisplayObject;

enum class TouchPhase { Began, Hover, Moved, Ended };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    float globalX = 0, globalY = 0;  // stage coordinates (device pixels)
    float previousGlobalX = 0, previousGlobalY = 0;
    DisplayObject* target = nullptr;  // kept from began to ended

    // The touch position in the coordinate space of `space` (canvas units below a scaled root).
    Point getLocation(const DisplayObject& space) const;
    Point getPreviousLocation(const DisplayObject& space) const;
};

// Event type "touch", bubbling from the touch target up to the stage. A hover that moves to
// another object also notifies the previous hover target, whose getTouch() then finds none.
struct TouchEvent : Event {
    static constexpr const char* TOUCH = "touch";
    explicit TouchEvent(const Touch& touch) : Event(TOUCH, true), touch(touch) {}

    Touch touch;

    // The touch if its target is `object` or inside it (and, when given, in `phase`).
    const Touch* getTouch(const DisplayObject& object) const;
    const Touch* getTouch(const DisplayObject& object, TouchPhase phase) const;
};

}  // namespace engine

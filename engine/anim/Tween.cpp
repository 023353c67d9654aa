/*
 * Moves properties from the values they have at the start to their end values, through display
 * object members or through getter and setter functions. The animate calls collect entries in
 * properties_; advanceWithCarry() then drives currentTime_, which begins at minus the delay, calls
 * begin() when it first passes zero, and applies the eased ratio to the entries. Time left after
 * the end goes into the next repeat or back to the caller. rewind() readies the same object for
 * another run with its properties and callbacks kept, while reset() drops them.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/display/DisplayObject.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-9;
}

namespace {

// Ties a Prop to its key and to the member functions that read and write it, so a display property
// needs no std::function.
struct DisplayAccess {
    Tween::Prop prop;
    std::string_view key;
    float (DisplayObject::*get)() const;
    void (DisplayObject::*set)(float);
};

constexpr DisplayAccess kDisplayAccess[] = {
    {Tween::Prop::X, "x", &DisplayObject::x, &DisplayObject::setX},
    {Tween::Prop::Y, "y", &DisplayObject::y, &DisplayObject::setY},
    {Tween::Prop::PivotX, "pivotX", &DisplayObject::pivotX, &DisplayObject::setPivotX},
    {Tween::Prop::PivotY, "pivotY", &DisplayObject::pivotY, &DisplayObject::setPivotY},
    {Tween::Prop::ScaleX, "scaleX", &DisplayObject::scaleX, &DisplayObject::setScaleX},
    {Tween::Prop::ScaleY, "scaleY", &DisplayObject::scaleY, &DisplayObject::setScaleY},
    {Tween::Prop::Alpha, "alpha", &DisplayObject::alpha, &DisplayObject::setAlpha},
    {Tween::Prop::Rotation, "rotation", &DisplayObject::rotation, &DisplayObject::setRotation},
};

// Null for Prop::Scale, which has no row: animate() splits it in two before looking it up, and
// keyOf() falls back to "scale".
const DisplayAccess* findAccess(Tween::Prop prop) {
    for (const auto& access : kDisplayAccess) {
        if (access.prop == prop) return &access;
    }
    return nullptr;
}

// Blends one 8-bit channel and shifts it back into place, so the three results can be joined with
// |. The clamp keeps an easing that leaves 0 to 1 from spilling into the neighbouring channel.
std::uint32_t lerpChannel(std::uint32_t from, std::uint32_t to, int shift, double ratio) {
    const double a = (from >> shift) & 0xFF;
    const double b = (to >> shift) & 0xFF;
    // Nearest whole value, halves up: 0xFF -> 0x00 at 0.5 gives 0x80.
    const double v = std::clamp(std::floor(a + (b - a) * ratio + 0.5), 0.0, 255.0);
    return static_cast<std::uint32_t>(v) << shift;
}

}  // namespace

// The accessor that is filled in decides the kind of property: display member, colour or plain
// float. apply() makes the same choice in the same order.
void Tween::Property::readStart(const std::weak_ptr<DisplayObject>& display) {
    if (getMember != nullptr) {
        const auto object = display.lock();
        start = object ? ((*object).*getMember)() : 0.0f;
    } else if (getColor) {
        startColor = getColor() & 0xFFFFFF;
    } else {
        start = get();
    }
}

void Tween::Property::apply(double ratio, const std::weak_ptr<DisplayObject>& display) const {
    // Linear in the ratio, which arrives already eased: from 10 to 30 at 0.25 gives 15.
    const auto value = static_cast<float>(start + (end - start) * ratio);
    if (setMember != nullptr) {
        if (const auto object = display.lock()) ((*object).*setMember)(value);
    } else if (setColor) {
        setColor(lerpChannel(startColor, endColor, 16, ratio) |
                 lerpChannel(startColor, endColor, 8, ratio) |
                 lerpChannel(startColor, endColor, 0, ratio));
    } else {
        set(value);
    }
}

Tween::Tween(const void* target, double seconds, Transition transition)
    : target_(target),
      totalTime_(std::max(0.0, seconds)),
      transition_(transition ? transition : kDefaultTransition) {}

Tween::Tween(const std::shared_ptr<DisplayObject>& target, double seconds, Transition transition)
    : Tween(static_cast<const void*>(target.get()), seconds, transition) {
    // The delegated constructor keeps only the raw address as identity; the weak reference is what
    // reaches the object.
    display_ = target;
    forDisplay_ = target != nullptr;
}

void Tween::reset(const void* target, double seconds, Transition transition) {
    target_ = target;
    display_.reset();
    forDisplay_ = false;
    totalTime_ = std::max(0.0, seconds);
    transition_ = transition ? transition : kDefaultTransition;
    delay_ = 0;
    repeats_ = 1;
    paused_ = false;
    properties_.clear();
    onStart_ = nullptr;
    onUpdate_ = nullptr;
    onComplete_ = nullptr;
    // Comes after delay_ and repeats_ are set back, because rewind() derives the clock and the
    // repeat count from them.
    rewind();
}

void Tween::reset(const std::shared_ptr<DisplayObject>& target, double seconds,
                  Transition transition) {
    reset(static_cast<const void*>(target.get()), seconds, transition);
    // Must follow the other reset(), which clears both display fields.
    display_ = target;
    forDisplay_ = target != nullptr;
}

// A delay of 3 puts the clock at -3. repeatCount_ is used up while running, so it is restored from
// repeats_. A paused tween stays paused.
void Tween::rewind() {
    currentTime_ = -delay_;
    repeatCount_ = repeats_;
    started_ = false;
    finished_ = false;
}

Tween& Tween::animate(std::string key, Getter get, Setter set, float endValue) {
    if (!get || !set) {
        ENGINE_MISUSE("Tween: property \"" + key + "\" has no getter or setter; ignored");
        return *this;
    }
    Property p;
    p.key = std::move(key);
    p.get = std::move(get);
    p.set = std::move(set);
    p.end = endValue;
    addProperty(std::move(p));
    return *this;
}

Tween& Tween::animateColor(std::string key, ColorGetter get, ColorSetter set,
                           std::uint32_t endColor) {
    if (!get || !set) {
        ENGINE_MISUSE("Tween: colour \"" + key + "\" has no getter or setter; ignored");
        return *this;
    }
    Property p;
    p.key = std::move(key);
    p.getColor = std::move(get);
    p.setColor = std::move(set);
    p.endColor = endColor & 0xFFFFFF;
    addProperty(std::move(p));
    return *this;
}

Tween& Tween::animate(Prop prop, float endValue) {
    if (prop == Prop::Scale) {
        return animate(Prop::ScaleX, endValue).animate(Prop::ScaleY, endValue);
    }
    const DisplayAccess* access = findAccess(prop);
    // An expired weak reference alone could also mean the target never was a display object.
    // forDisplay_ tells the two apart: one is a misuse, the other only a trace message.
    if (!forDisplay_) {
        ENGINE_MISUSE("Tween: display property \"" + std::string(keyOf(prop)) +
                      "\" on a target that is not a display object; ignored");
        return *this;
    }
    if (display_.expired()) {
        Log::trace("Tween: display property \"" + std::string(keyOf(prop)) +
                   "\" of a display object that is gone; ignored");
        return *this;
    }
    Property p;
    p.key = access->key;
    p.getMember = access->get;
    p.setMember = access->set;
    p.end = endValue;
    addProperty(std::move(p));
    return *this;
}

Tween& Tween::moveTo(float x, float y) {
    return animate(Prop::X, x).animate(Prop::Y, y);
}
Tween& Tween::scaleTo(float scale) {
    return animate(Prop::Scale, scale);
}
Tween& Tween::fadeTo(float alpha) {
    return animate(Prop::Alpha, alpha);
}
Tween& Tween::rotateTo(float radians) {
    return animate(Prop::Rotation, radians);
}

Tween& Tween::setDelay(double seconds) {
    // The delay is the stretch before time zero; only meaningful before the tween starts.
    const double d = std::max(0.0, seconds);
    // Keeps the time already waited. With a delay of 3 and one second gone the clock is at -2; a
    // new delay of 5 gives -2 + 3 - 5 = -4, four seconds still to go.
    if (!started_) currentTime_ = currentTime_ + delay_ - d;
    delay_ = d;
    return *this;
}

Tween& Tween::setTotalTime(double seconds) {
    totalTime_ = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::setTransition(Transition transition) {
    transition_ = transition ? transition : kDefaultTransition;
    return *this;
}

Tween& Tween::setRepeatCount(int count) {
    repeatCount_ = std::max(0, count);
    repeats_ = repeatCount_;
    return *this;
}

Tween& Tween::onStart(Callback fn) {
    onStart_ = std::move(fn);
    return *this;
}
Tween& Tween::onUpdate(Callback fn) {
    onUpdate_ = std::move(fn);
    return *this;
}
Tween& Tween::onComplete(Callback fn) {
    onComplete_ = std::move(fn);
    return *this;
}

double Tween::progress() const {
    // Avoids dividing by zero: a tween without duration is at 0 until it has started, then at 1.
    if (totalTime_ <= 0) return currentTime_ >= 0 && started_ ? 1.0 : 0.0;
    return std::clamp(currentTime_ / totalTime_, 0.0, 1.0);
}

bool Tween::animates(std::string_view key) const {
    return std::any_of(properties_.begin(), properties_.end(),
                       [key](const Property& p) { return p.key == key; });
}

std::vector<std::string> Tween::propertyKeys() const {
    std::vector<std::string> keys;
    keys.reserve(properties_.size());
    for (const auto& p : properties_) keys.push_back(p.key);
    return keys;
}

bool Tween::removeProperty(std::string_view key) {
    const auto before = properties_.size();
    std::erase_if(properties_, [key](const Property& p) { return p.key == key; });
    return properties_.size() != before;
}

void Tween::addProperty(Property property) {
    // A key animated twice in one tween: the later end value wins.
    removeProperty(property.key);
    // begin() has already read the other start values, so a property added during the run reads
    // its own here.
    if (started_) property.readStart(display_);
    properties_.push_back(std::move(property));
}

void Tween::begin() {
    // Set first, so a property added from onStart_ gets its start value in addProperty(). The
    // others are read before onStart_ runs, so changes it makes to them do not move their start.
    started_ = true;
    for (auto& p : properties_) p.readStart(display_);
    if (onStart_) onStart_();
}

std::string_view Tween::keyOf(Prop prop) {
    const DisplayAccess* access = findAccess(prop);
    return access ? access->key : std::string_view("scale");
}

double Tween::advanceWithCarry(double seconds) {
    if (finished_) return seconds;
    // A paused tween uses up the time it is given, so a serial timeline holding it waits here and
    // passes nothing on.
    if (paused_ || seconds <= 0) return 0;

    const double previous = currentTime_;
    currentTime_ += seconds;
    if (currentTime_ <= 0) return 0;  // still waiting out its delay
    // Repeats set the clock back to 0 too; started_ keeps them from reading the start values or
    // calling onStart_ again.
    if (previous <= 0 && !started_) begin();

    // Steps of 1/60 s do not add up exactly: a tween of 4 s reaches 3.99999999999999 after
    // 240 of them. Within a hair of the end counts as the end, so it finishes on that step.
    if (currentTime_ > totalTime_ - kTimeEpsilon && currentTime_ < totalTime_) {
        currentTime_ = totalTime_;
    }
    const double ratio = totalTime_ <= 0 ? 1.0 : std::min(currentTime_, totalTime_) / totalTime_;
    // With quadOut, a quarter of the duration gives 1 - 0.75^2 = 0.4375, so x going from 100 to
    // 300 is set to 187.5.
    const double eased = transition_(ratio);
    for (const auto& p : properties_) p.apply(eased, display_);
    if (onUpdate_) onUpdate_();

    if (currentTime_ < totalTime_) return 0;
    // A tween of 0.5 s advanced by 0.6 s from zero leaves 0.1 s, after its end values have been
    // applied.
    const double carry = currentTime_ - totalTime_;
    // A tween of no duration cannot repeat: it would repeat forever within one advance.
    if (repeatCount_ != 1 && totalTime_ > 0) {
        // A count of 0 is never lowered, which makes it run forever; a count of 3 goes to 2, then
        // 1, and the run at 1 is the last.
        if (repeatCount_ > 1) --repeatCount_;
        // Restarts at 0 and not at -delay_, so the delay is waited out only before the first run.
        currentTime_ = 0;
        return advanceWithCarry(carry);
    }
    // Drops the overshoot, which is returned as carry, so currentTime() does not read past the
    // duration.
    currentTime_ = totalTime_;
    finished_ = true;
    if (onComplete_) onComplete_();
    return carry;
}

}  // namespace engine

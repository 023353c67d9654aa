#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/TimelineMember.h"
#include "engine/anim/Transitions.h"

namespace engine {

class DisplayObject;

// Animates properties of one target from their values when the tween starts (after its delay)
// to end values over a duration. Properties are reached through accessors; the target only
// lives as long as what those capture keeps it alive. A key names each property; together with
// the target identity it decides which tweens a new one takes over from in a Juggler.
//
//   juggler.tween(button, 0.8)->moveTo(320, 40).onComplete([this] { hidden(); });
//   auto fade = std::make_shared<Tween>(banner, 0.6, &Transitions::quintOut);
//   fade->fadeTo(0).setDelay(3);
//   juggler.add(fade);
class Tween : public TimelineMember {
  public:
    using Getter = std::function<float()>;
    using Setter = std::function<void(float)>;
    using ColorGetter = std::function<std::uint32_t()>;
    using ColorSetter = std::function<void(std::uint32_t)>;
    using Callback = std::function<void()>;

    // Display object properties; Scale animates scaleX and scaleY together.
    enum class Prop { X, Y, PivotX, PivotY, ScaleX, ScaleY, Scale, Alpha, Rotation };

    // Any target: it is only an identity here; properties come through animate().
    Tween(const void* target, double seconds, Transition transition = kDefaultTransition);
    // A display object, held weakly: a tween never keeps it alive nor touches it once gone.
    Tween(const std::shared_ptr<DisplayObject>& target, double seconds,
          Transition transition = kDefaultTransition);

    Tween& animate(std::string key, Getter get, Setter set, float endValue);
    // A 0xRRGGBB colour, red, green and blue each interpolated on its own.
    Tween& animateColor(std::string key, ColorGetter get, ColorSetter set, std::uint32_t endColor);
    // Display object targets only: on any other target a misuse, logged and ignored.
    Tween& animate(Prop prop, float endValue);
    Tween& moveTo(float x, float y);
    Tween& scaleTo(float scale);
    Tween& fadeTo(float alpha);
    Tween& rotateTo(float radians);

    // Back to a tween just made for this target: no property, no delay, no callbacks, not
    // started. Its storage is kept, so an owner that makes the same tween again and again
    // (a fade on each show) reuses one without allocating; see Juggler::renewTween.
    void reset(const void* target, double seconds, Transition transition = kDefaultTransition);
    void reset(const std::shared_ptr<DisplayObject>& target, double seconds,
               Transition transition = kDefaultTransition);

    Tween& setDelay(double seconds);
    Tween& setTotalTime(double seconds);  // before it starts
    Tween& setTransition(Transition transition);
    Tween& setRepeatCount(int count);  // 1: once (default); 0: forever. Repeats replay from
                                       // the same start values.
    Tween& onStart(Callback fn);       // once, when the delay is over
    Tween& onUpdate(Callback fn);      // after every change of the properties
    Tween& onComplete(Callback fn);    // once, at the end of the last repeat

    // Freezes the tween with its elapsed time kept; resume() continues with the time left.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    const void* target() const { return target_; }
    double totalTime() const { return totalTime_; }
    double delay() const { return delay_; }
    // Time into the current run; negative while the delay runs.
    double currentTime() const { return currentTime_; }
    // Linear progress of the current run, 0 to 1.
    double progress() const;

    bool animates(std::string_view key) const;
    bool hasProperties() const { return !properties_.empty(); }
    std::vector<std::string> propertyKeys() const;
    std::size_t propertyCount() const { return properties_.size(); }
    std::string_view propertyKey(std::size_t i) const { return properties_[i].key; }
    // Gives up a property another tween took over; true when this tween animated it.
    bool removeProperty(std::string_view key);

    double advanceWithCarry(double seconds) override;
    bool isComplete() const override { return finished_; }
    // Runs again from its delay with the same properties and end values; start values are read
    // again when it starts.
    void rewind() override;

    // The key a display object property is known by ("x", "alpha", ...); Scale has none of its
    // own, it stands for "scaleX" and "scaleY".
    static std::string_view keyOf(Prop prop);

  private:
    struct Property {
        std::string key;
        Getter get;
        Setter set;
        // A display object's own property, reached through the tween's weak reference: no
        // accessor object to allocate.
        float (DisplayObject::*getMember)() const = nullptr;
        void (DisplayObject::*setMember)(float) = nullptr;
        ColorGetter getColor;
        ColorSetter setColor;
        float start = 0, end = 0;
        std::uint32_t startColor = 0, endColor = 0;

        void readStart(const std::weak_ptr<DisplayObject>& display);
        void apply(double ratio, const std::weak_ptr<DisplayObject>& display) const;
    };

    void addProperty(Property property);
    void begin();

    const void* target_;
    std::weak_ptr<DisplayObject> display_;
    bool forDisplay_ = false;  // made with a display object: Prop keys reach it
    double totalTime_;
    Transition transition_;
    double delay_ = 0;
    double currentTime_ = 0;
    int repeatCount_ = 1;
    int repeats_ = 1;  // as set, for rewind()
    bool started_ = false;
    bool finished_ = false;
    bool paused_ = false;
    std::vector<Property> properties_;
    Callback onStart_, onUpdate_, onComplete_;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace engine

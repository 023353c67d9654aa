#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/Viewport.h"
#include "engine/events/TouchEvent.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"

namespace engine::test {

// The canvas a test's shell is built for, as the game's is: 640 x 960, its width filling the
// surface's.
inline constexpr DesignSize kCanvas{640, 960, Fit::Width};
// The same canvas shown in a centred column on surfaces wider than 2:3.
inline constexpr DesignSize kLetterboxedCanvas{640, 960, Fit::Letterbox};

// Stands in for the game: a root on the stage fitted as the stage's viewport says (surface
// width / 640, or a letterboxed column), on start and on every resize, with the whole canvas
// touchable, and a record of the touches it saw in canvas units.
class CanvasApp : public Application {
  public:
    struct Seen {
        TouchPhase phase;
        Point canvas;
    };

    explicit CanvasApp(Platform& platform) : platform_(platform) {
        root->addChild(target);
        platform.stage().addChild(root);
        fitToSurface();
        platform.addEventListener(Platform::RESIZE, [this](Event&) {
            ++resizes;
            fitToSurface();
        });
        target->addEventListener(TouchEvent::TOUCH, [this](Event& e) {
            const auto& touch = static_cast<TouchEvent&>(e).touch;
            touches.push_back({touch.phase, touch.getLocation(*root)});
        });
    }
    ~CanvasApp() override { root->removeFromParent(); }

    void fitToSurface() {
        const Viewport& v = platform_.stage().viewport();
        root->setScale(static_cast<float>(v.scale));
        root->setPosition(static_cast<float>(v.originX), static_cast<float>(v.originY));
    }

    SpritePtr root = std::make_shared<Sprite>();
    QuadPtr target = std::make_shared<Quad>(640, 1920, 0x203040);
    std::vector<Seen> touches;
    int resizes = 0;

  private:
    Platform& platform_;
};

// A factory that builds a CanvasApp and lets the test see it.
inline ApplicationFactory canvasAppFactory(CanvasApp*& built) {
    return [&built](Platform& platform) {
        auto app = std::make_unique<CanvasApp>(platform);
        built = app.get();
        return app;
    };
}

}  // namespace engine::test

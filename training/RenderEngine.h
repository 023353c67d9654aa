#pragma once

#include <memory>
#include <vector>

#include "engine/display/Sprite.h"

namespace training {

// Root of everything the GPU draws, in canvas units: scaled and placed on the device as the
// root's viewport says.
// Holds the four draw layers; a higher layer draws above all lower ones.
class RenderEngine : public engine::Sprite {
  public:
    static constexpr int ITEMS = 1;
    static constexpr int UI = 2;
    static constexpr int TUTORIAL = 3;

    static inline RenderEngine* _instance = nullptr;
    static inline std::vector<engine::SpritePtr> layers;

    RenderEngine();
    ~RenderEngine() override;

    // position > -1 inserts at that child index; otherwise on top of the layer.
    static void addItem(const engine::DisplayObjectPtr& item, int layer = 0, int position = -1);
    // Takes the item out of whatever holds it; none, or not held, changes nothing.
    static void removeItem(const engine::DisplayObjectPtr& item);
    static void removeItem(engine::DisplayObject* item);
    // The layer an item is drawn on, whatever holds it there; -1 when it is on none.
    static int layerOf(const engine::DisplayObject& item);

    // Fits the root to the device again.
    void resize();
};

}  // namespace training

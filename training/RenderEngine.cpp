/*
 * Builds the root of the drawing tree with four layer sprites and gives static access to them, so
 * callers place and remove items without holding the root. The layers belong to the instance built
 * last.
 */
#include "training/RenderEngine.h"

#include "training/Main.h"

namespace training {

RenderEngine::RenderEngine() {
    _instance = this;
    layers.clear();
    for (int i = 0; i < 4; ++i) {
        auto layer = std::make_shared<engine::Sprite>();
        layers.push_back(layer);
        addChild(layer);
    }
}

RenderEngine::~RenderEngine() {
    // An older root that dies after a newer one was built leaves the newer root's layers alone.
    if (_instance == this) {
        _instance = nullptr;
        layers.clear();
    }
}

void RenderEngine::addItem(const engine::DisplayObjectPtr& item, int layer, int position) {
    // With no root alive the list is empty, so every index is out of range and the item is not
    // placed.
    if (!item || layer < 0 || layer >= static_cast<int>(layers.size())) return;
    if (position > -1) {
        layers[layer]->addChildAt(item, position);
    } else {
        layers[layer]->addChild(item);
    }
}

void RenderEngine::removeItem(const engine::DisplayObjectPtr& item) {
    removeItem(item.get());
}

void RenderEngine::removeItem(engine::DisplayObject* item) {
    if (item != nullptr) item->removeFromParent();
}

// Climbs from the item until an ancestor's parent is a layer; a layer itself gives -1.
int RenderEngine::layerOf(const engine::DisplayObject& item) {
    for (const engine::DisplayObject* o = &item; o != nullptr; o = o->parent()) {
        for (std::size_t i = 0; i < layers.size(); ++i) {
            if (o->parent() == layers[i].get()) return static_cast<int>(i);
        }
    }
    return -1;
}

void RenderEngine::resize() {
    if (Main::_instance == nullptr) return;
    const auto& v = Main::_instance->viewport();
    setScale(static_cast<float>(v.scale));
    setPosition(static_cast<float>(v.originX), static_cast<float>(v.originY));
}

}  // namespace training

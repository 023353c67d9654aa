/*
 * Builds one AssetManager for the test program: it queues the sheets, steps the manager by hand
 * until the queue reports a ratio of 1, and keeps the result in a function-local static that
 * callers share.
 */
#include "tests/assets/DeliveredAssets.h"

namespace assets::test {

std::string sdFolder() {
    return std::string(TAMSINOR_ASSETS_DIR) + "/sd";
}

namespace {

std::unique_ptr<engine::AssetManager> loadSheets() {
    auto manager = std::make_unique<engine::AssetManager>(1.0f, true);
    const std::string sd = sdFolder();
    for (const char* file :
         {"/ui.png", "/ui.xml", "/menubg.jpg", "/ball.png", "/ball.xml", "/gameElements.png",
          "/gameElements.xml", "/field.jpg", "/papers.png", "/gameOverCircle.png"})
        manager->enqueue(sd + file, file == std::string("/menubg.jpg") ? "mainmenubg" : "");
    for (int n = 1; n <= 5; ++n) {
        manager->enqueue(sd + "/In" + std::to_string(n) + ".png");
        manager->enqueue(sd + "/In" + std::to_string(n) + ".xml");
    }
    bool done = false;
    manager->loadQueue([&](float ratio) { done = done || ratio >= 1; });
    // Simulated time drives the load here; the cap of 1000 steps of 1/60 s ends it after about
    // 16.7 simulated seconds, finished or not.
    for (int step = 0; step < 1000 && !done; ++step) manager->advanceTime(1.0 / 60);
    return manager;
}

}  // namespace

const engine::AssetManager& loadedSheets() {
    static const std::unique_ptr<engine::AssetManager> manager = loadSheets();
    return *manager;
}

}  // namespace assets::test

/*
 * Asks the platform's overlay for the loading indicator during construction and adds no behaviour
 * after that; the factory lets a shell build it like another application.
 */
#include "common/PlaceholderApplication.h"

#include "engine/platform/Log.h"
#include "engine/platform/Overlay.h"
#include "engine/platform/Platform.h"

namespace apps {

PlaceholderApplication::PlaceholderApplication(engine::Platform& platform) {
    engine::Log::trace("the game is not built yet: showing the loading indicator only");
    platform.overlay().showLoading();
}

engine::ApplicationFactory PlaceholderApplication::factory() {
    return [](engine::Platform& platform) {
        return std::make_unique<PlaceholderApplication>(platform);
    };
}

}  // namespace apps

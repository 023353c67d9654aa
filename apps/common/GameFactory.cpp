/*
 * Builds training::Main on the platform that calls the returned factory, which holds its own copy
 * of openMode.
 */
#include "common/GameFactory.h"

#include "training/Main.h"

namespace apps {

engine::ApplicationFactory gameFactory(std::string openMode) {
    return [openMode](engine::Platform& platform) -> std::unique_ptr<engine::Application> {
        return std::make_unique<training::Main>(platform, openMode);
    };
}

engine::DesignSize gameDesign() {
    return training::Main::designSize;
}

}  // namespace apps

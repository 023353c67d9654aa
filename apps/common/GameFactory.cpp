#include "common/GameFactory.h"

#include "common/PlaceholderApplication.h"

namespace apps {

// The one place the game plugs in: return its factory here.
engine::ApplicationFactory gameFactory() {
    return PlaceholderApplication::factory();
}

}  // namespace apps

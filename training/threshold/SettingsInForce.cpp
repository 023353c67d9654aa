#include "training/threshold/SettingsInForce.h"

namespace training {

SettingsInForce SettingsInForce::now() {
    // The game has no settings screen yet: every test runs at normal speed with the defaults.
    return {1.0, {{"reducedMotion", false}, {"largerText", false}, {"leftHanded", false}}};
}

}  // namespace training

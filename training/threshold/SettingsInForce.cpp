#include "training/threshold/SettingsInForce.h"

#include "training/settings/Settings.h"

namespace training {

SettingsInForce SettingsInForce::now() {
    // The speed is the record's own field; the other settings go beside it.
    nlohmann::json others = Settings::toJson();
    others.erase("speed");
    return {Settings::speed(), std::move(others)};
}

}  // namespace training

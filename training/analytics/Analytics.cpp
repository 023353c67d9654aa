/*
 * Passes each event to the sink, or drops it when none is set.
 */
#include "training/analytics/Analytics.h"

namespace training {

void Analytics::trackEvent(const std::string& event, const nlohmann::json& props) {
    if (sink_) sink_(event, props);
}

}  // namespace training

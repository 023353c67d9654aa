#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace training {

// The one point through which usage events are reported. It records nothing itself; a sink
// (the headless driver, or a real service later) can listen without touching the callers.
class Analytics {
  public:
    using Sink = std::function<void(const std::string& event, const nlohmann::json& props)>;

    static void init() {}
    static void trackEvent(const std::string& event, const nlohmann::json& props = nullptr);
    static void setSink(Sink sink) { sink_ = std::move(sink); }

  private:
    static inline Sink sink_;
};

}  // namespace training

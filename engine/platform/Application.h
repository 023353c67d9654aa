#pragma once

#include <functional>
#include <memory>

namespace engine {

class Platform;

// The program a shell runs. A shell builds it through its factory once the platform is up
// (stage, clock, store and sound exist) and destroys it before the platform goes away; the
// constructor is the game's start-up, the destructor its end.
class Application {
  public:
    virtual ~Application() = default;
};

using ApplicationFactory = std::function<std::unique_ptr<Application>(Platform&)>;

}  // namespace engine

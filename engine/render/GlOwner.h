#pragma once

#include <memory>

namespace engine {

// Stands for "GL objects made by this renderer may still be deleted". The renderer holds the
// only strong reference and GL objects hold weak ones, so a texture that outlives its renderer
// (and maybe its context) leaves the GL deletion alone instead of touching a dead context.
struct GlOwner {};

using GlOwnerPtr = std::shared_ptr<const GlOwner>;
using GlOwnerRef = std::weak_ptr<const GlOwner>;

}  // namespace engine

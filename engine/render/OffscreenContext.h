#pragma once

#include <memory>
#include <string>

#include "engine/assets/Texture.h"

namespace engine {

// A GLES2 context with no window (EGL, Mesa's surfaceless platform) drawing into a
// framebuffer object of a given size, which stays bound as the default target. For the
// headless shell's screenshots, the pixel tests and the benchmarks.
class OffscreenContext {
    struct Key {
        explicit Key() = default;
    };

  public:
    explicit OffscreenContext(Key);  // use create
    // Null, with the reason in error, when no GL context can be made here.
    static std::unique_ptr<OffscreenContext> create(int width, int height, std::string* error);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    unsigned framebuffer() const { return framebuffer_; }

    // Makes the context current and binds its framebuffer again.
    bool makeCurrent();
    // New size (contents lost). False, logged, for a size the GPU refuses.
    bool resize(int width, int height);
    // The framebuffer's pixels, top row first, premultiplied as drawn.
    PixelData readPixels() const;
    bool writePng(const std::string& path, std::string* error = nullptr) const;

  private:
    struct Egl;
    bool makeTarget(int width, int height, std::string* error);

    std::unique_ptr<Egl> egl_;
    unsigned framebuffer_ = 0;
    unsigned colorTexture_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "engine/assets/MipLevels.h"
#include "engine/render/GlTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

void Renderer::prepare(int surfaceWidth, int surfaceHeight) {
    if (!ready_ || surfaceWidth <= 0 || surfaceHeight <= 0) return;
    // A software GL (llvmpipe) compiles a pipeline for each mix of blending, sampling and
    // clipping the first time a draw needs it, which stalls that frame: a frame drawn here
    // off the clock, with each mix the game uses, has them all built before the first one.
    PixelData pixels{4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255)};
    const std::vector<PixelData> levels = mipLevels(pixels);
    const GlTexture plain(owner_, 4, 4, pixels.rgba.data(), false);
    const GlTexture mipmapped(owner_, 4, 4, pixels.rgba.data(), true, &levels);
    // The pages make their smaller levels on the GPU: its first use compiles that path too.
    GlTexture generated(owner_, 4, 4, pixels.rgba.data(), false);
    generated.generateMipmaps();
    const Vertex quad[4] = {{0, 0, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}};
    beginFrame(surfaceWidth, surfaceHeight, 0);
    for (const bool clipped : {false, true}) {
        if (clipped) pushClip({0, 0, 1, 1});
        for (const BlendMode mode : {BlendMode::Normal, BlendMode::Erase}) {
            for (const GLuint texture : {GLuint{0}, plain.name(), mipmapped.name()}) {
                addQuad(quad, texture, mode);
                flush();
            }
        }
        if (clipped) popClip();
    }
    endFrame();
    glFinish();
}

}  // namespace engine

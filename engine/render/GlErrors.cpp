/*
 * Drains GL's pending error flags into the log, giving each code's constant name and hexadecimal
 * value. A flag stays set until it is read, so a call here can also report errors left by earlier,
 * unchecked GL calls.
 */
#include "engine/render/GlErrors.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <string>

#include "engine/platform/Log.h"

namespace engine {
namespace {

const char* errorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return "unknown GL error";
    }
}

}  // namespace

bool checkGlErrors(const char* where) {
    bool clean = true;
    // A lost context keeps reporting; a bounded loop keeps us from spinning on it.
    for (int i = 0; i < 16; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        clean = false;
        char code[16];
        // Error 1282, for example, prints as 0x0502. Even eight hex digits with the prefix and
        // terminator need only 11 of the 16 bytes.
        std::snprintf(code, sizeof code, "0x%04x", error);
        Log::error(std::string("GL error ") + errorName(error) + " (" + code + ") in " + where);
    }
    return clean;
}

}  // namespace engine

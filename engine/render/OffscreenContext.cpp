/*
 * Builds an OpenGL ES 2 context through EGL without any surface and gives it a texture-backed
 * framebuffer to draw into. create() runs the steps in the order EGL needs: display,
 * initialisation, API, config, context, make current, then the framebuffer. makeTarget() serves
 * both creation and resizing, and makeCurrent() binds the framebuffer again whenever the context
 * is taken back. Reading pixels needs this context to be current already.
 */
#include "engine/render/OffscreenContext.h"

// EGL's platform header would otherwise pull in X11, whose macros clash with ordinary names.
#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>

#include "engine/platform/Log.h"
#include "engine/render/GlErrors.h"
#include "engine/render/PngWriter.h"

namespace engine {

// Kept out of the header so that its users do not pull in the EGL headers. The initial values mean
// "not obtained yet", which the destructor relies on after a partial create().
struct OffscreenContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

namespace {

std::string eglErrorText(const char* what) {
    char code[16];
    // eglGetError reports on the latest EGL call of this thread and resets the code, so this has
    // to run before any other EGL call follows the failed one.
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

// Looks for name as a whole word in a space-separated list. A plain strstr would also accept a
// longer extension that merely contains the name, so both neighbours must be a space or an end of
// the list; the p == list test comes first to keep p[-1] inside the string.
bool hasExtension(const char* list, const char* name) {
    if (list == nullptr) return false;
    const size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p != nullptr; p = std::strstr(p + n, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

EGLDisplay openDisplay() {
    // Asking without a display lists the client extensions. EGL versions that lack this query
    // return null, which hasExtension() takes as "not there".
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay != nullptr) {
            EGLDisplay display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY) return display;
        }
    }
    // Elsewhere the default display may still do (with EGL_PLATFORM=surfaceless on Mesa).
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

}  // namespace

// The constructor has to be public for make_unique, but Key is private, so outside code cannot
// name it and goes through create().
OffscreenContext::OffscreenContext(Key) : egl_(std::make_unique<Egl>()) {}

std::unique_ptr<OffscreenContext> OffscreenContext::create(int width, int height,
                                                           std::string* error) {
    auto fail = [&](const std::string& reason) -> std::unique_ptr<OffscreenContext> {
        if (error) *error = "no off-screen GL context: " + reason;
        return nullptr;
    };
    if (width <= 0 || height <= 0)
        return fail("size " + std::to_string(width) + "x" + std::to_string(height));

    // From here on each failure simply returns: ctx is destroyed on the way out, and its
    // destructor copes with whatever has been set up so far.
    auto ctx = std::make_unique<OffscreenContext>(Key{});
    Egl& egl = *ctx->egl_;
    egl.display = openDisplay();
    if (egl.display == EGL_NO_DISPLAY) return fail("no EGL display");
    EGLint major = 0, minor = 0;
    if (eglInitialize(egl.display, &major, &minor) != EGL_TRUE) {
        egl.display = EGL_NO_DISPLAY;
        return fail(eglErrorText("eglInitialize"));
    }
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) return fail(eglErrorText("eglBindAPI"));

    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_SURFACE_TYPE,
                                       0,  // no surface: we draw into an FBO
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed and still match nothing, so count is checked as well as the result.
    if (eglChooseConfig(egl.display, configAttributes, &config, 1, &count) != EGL_TRUE || count < 1)
        return fail(count < 1 ? "no EGL config for OpenGL ES 2" : eglErrorText("eglChooseConfig"));

    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    egl.context = eglCreateContext(egl.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (egl.context == EGL_NO_CONTEXT) return fail(eglErrorText("eglCreateContext"));
    // Being current is required before makeTarget(), whose GL calls act on the current context.
    // framebuffer_ is still 0 here, so makeCurrent() binds no framebuffer yet.
    if (!ctx->makeCurrent()) return fail(eglErrorText("eglMakeCurrent without a surface"));

    std::string reason;
    if (!ctx->makeTarget(width, height, &reason)) return fail(reason);
    return ctx;
}

OffscreenContext::~OffscreenContext() {
    if (egl_->context == EGL_NO_CONTEXT) return;
    // GL names belong to a context, so deleting them while another one is current could hit that
    // context's objects. When ours is not current, they go with the context itself. Releasing it
    // first lets eglDestroyContext take effect at once, since a current context is only marked for
    // deletion.
    if (eglGetCurrentContext() == egl_->context) {
        if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
        if (colorTexture_ != 0) glDeleteTextures(1, &colorTexture_);
        eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroyContext(egl_->display, egl_->context);
    // The display stays initialised: other contexts in this process may share it, and EGL
    // keeps one per platform.
}

bool OffscreenContext::makeCurrent() {
    if (eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context) != EGL_TRUE)
        return false;
    // The viewport is context state that other drawing may have changed, so it is reset together
    // with the binding.
    if (framebuffer_ != 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glViewport(0, 0, width_, height_);
    }
    return true;
}

bool OffscreenContext::makeTarget(int width, int height, std::string* error) {
    // Starts at 0 so that every size is refused if the query does not fill it in.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        if (error)
            *error = "size " + std::to_string(width) + "x" + std::to_string(height) +
                     " outside 1.." + std::to_string(maxSize);
        return false;
    }
    // The texture and framebuffer names are made once and reused by later resizes; glTexImage2D
    // replaces the storage under the same name.
    if (colorTexture_ == 0) glGenTextures(1, &colorTexture_);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, which this texture does not have.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (framebuffer_ == 0) glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    checkGlErrors("off-screen framebuffer");
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "framebuffer incomplete (status " + std::to_string(status) + ")";
        return false;
    }
    // The size is recorded only once the framebuffer is complete. After a failure width_ and
    // height_ still hold the old size, which resize() uses to restore it.
    width_ = width;
    height_ = height;
    glViewport(0, 0, width_, height_);
    // The new storage has undefined contents, so it starts as opaque black.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

bool OffscreenContext::resize(int width, int height) {
    // An unchanged size returns early: the contents survive and the context is not made current.
    if (width == width_ && height == height_) return true;
    if (!makeCurrent()) {
        Log::warning("OffscreenContext: " + eglErrorText("eglMakeCurrent"));
        return false;
    }
    std::string error;
    if (!makeTarget(width, height, &error)) {
        Log::warning("OffscreenContext: cannot resize: " + error);
        makeTarget(width_, height_, nullptr);  // keep the old size usable
        return false;
    }
    return true;
}

PixelData OffscreenContext::readPixels() const {
    PixelData out;
    out.width = width_;
    out.height = height_;
    out.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    // Another framebuffer, such as a render texture's, may be bound at this point. It is put back
    // after the read so that drawing can go on where it was.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    checkGlErrors("reading the off-screen framebuffer");
    // GL reads bottom row first; pictures go top row first.
    const size_t stride = static_cast<size_t>(width_) * 4;
    std::vector<std::uint8_t> row(stride);
    // Swaps rows from both ends towards the middle. With a height of 5, rows 0 and 4 then 1 and 3
    // trade places, and row 2 stays where it is.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = &out.rgba[static_cast<size_t>(y) * stride];
        std::uint8_t* b = &out.rgba[static_cast<size_t>(height_ - 1 - y) * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    return out;
}

bool OffscreenContext::writePng(const std::string& path, std::string* error) const {
    // The engine:: prefix is needed because the member function hides the free one of the same
    // name.
    return engine::writePng(readPixels(), path, error);
}

}  // namespace engine

/*
 * Provides a screen without a window: an OpenGL ES 3 context from EGL and an offscreen framebuffer
 * that stands for the display. Open() builds display, context, optional pbuffer and framebuffer in
 * that order, and attaches the surface only when all of them exist. Present() paces the frames
 * with fences, and Resize() replaces the framebuffer while keeping the context. The GL work here
 * expects this surface's context to be current on the calling thread.
 */
#include "engine/render/HeadlessSurface.h"

#include "engine/render/Screen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstring>

namespace Engine {

// The handles start at their "none" values, so the destructor can tell how far Open() got and
// release just what exists.
struct HeadlessSurface::Native {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface pbuffer = EGL_NO_SURFACE;
    // The fence of the frame presented last, still drawing while the next one is recorded.
    GLsync inFlight = nullptr;
};

namespace {

// Finds a whole name in a space-separated list. A plain substring search would accept
// "EGL_KHR_surfaceless" inside "EGL_KHR_surfaceless_context"; here the character after the match
// is "_", so it is refused and the search goes on. A null list holds no names.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t length = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
        const bool startOk = p == list || p[-1] == ' ';
        const bool endOk = p[length] == ' ' || p[length] == '\0';
        if (startOk && endOk) return true;
    }
    return false;
}

// eglGetError() reports the latest EGL call and resets the code, so this has to run straight after
// the call that failed.
std::string EglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

// Prefers Mesa's surfaceless platform, which needs no window system. If the extension, its entry
// point or the display is not available, the default display is used.
EGLDisplay OpenDisplay() {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY) return display;
        }
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

} // namespace

HeadlessSurface::~HeadlessSurface() {
    if (!_native) return;
    if (_native->context != EGL_NO_CONTEXT) {
        // The fence and the framebuffer belong to the context, so they are deleted while it is
        // still there, before it is released and destroyed.
        if (_native->inFlight) glDeleteSync(_native->inFlight);
        DestroyFramebuffer();
        Detach();
        eglMakeCurrent(_native->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(_native->display, _native->context);
    }
    if (_native->pbuffer != EGL_NO_SURFACE) eglDestroySurface(_native->display, _native->pbuffer);
    // The display stays initialised: EGL displays are process-wide, a later surface initialises it
    // again for free, and terminating it would unload the driver with memory the driver still owns.
}

// Each failure fills `error` and returns null; the half-built surface is then cleaned up by its
// destructor. On success the new context is current on the calling thread.
std::unique_ptr<HeadlessSurface> HeadlessSurface::Open(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the headless screen needs a positive size";
        return nullptr;
    }
    std::unique_ptr<HeadlessSurface> surface(new HeadlessSurface());
    surface->_native = std::make_unique<Native>();
    Native& n = *surface->_native;

    n.display = OpenDisplay();
    if (n.display == EGL_NO_DISPLAY) {
        error = "no EGL display";
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(n.display, &major, &minor)) {
        error = EglError("eglInitialize");
        n.display = EGL_NO_DISPLAY;
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = EglError("eglBindAPI");
        return nullptr;
    }
    // Pbuffer support is requested even where the context may need no surface, so that the same
    // configuration also serves the fallback below.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    if (!eglChooseConfig(n.display, configAttributes, &config, 1, &configCount) || configCount < 1) {
        error = "no EGL configuration renders OpenGL ES 3";
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    n.context = eglCreateContext(n.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (n.context == EGL_NO_CONTEXT) {
        error = EglError("eglCreateContext");
        return nullptr;
    }
    // Without surfaceless contexts a tiny pbuffer carries the context; drawing still goes offscreen.
    const char* displayExtensions = eglQueryString(n.display, EGL_EXTENSIONS);
    if (!HasExtension(displayExtensions, "EGL_KHR_surfaceless_context")) {
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        n.pbuffer = eglCreatePbufferSurface(n.display, config, pbufferAttributes);
        if (n.pbuffer == EGL_NO_SURFACE) {
            error = EglError("eglCreatePbufferSurface");
            return nullptr;
        }
    }
    // With surfaceless contexts `pbuffer` is still EGL_NO_SURFACE here, which that extension
    // allows. GL calls work only from this point on.
    if (!eglMakeCurrent(n.display, n.pbuffer, n.pbuffer, n.context)) {
        error = EglError("eglMakeCurrent");
        return nullptr;
    }
    surface->_width = width;
    surface->_height = height;
    if (!surface->CreateFramebuffer(error)) return nullptr;
    surface->Attach();
    return surface;
}

// Overwrites the stored object names, so earlier ones have to be destroyed first. Depth and
// stencil share one 24 + 8 bit buffer. The new framebuffer stays bound, with a matching viewport,
// and starts as opaque black. On failure the objects made so far stay in the fields for
// DestroyFramebuffer() to delete.
bool HeadlessSurface::CreateFramebuffer(std::string& error) {
    glGenRenderbuffers(1, &_colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
    glGenRenderbuffers(1, &_depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, _width, _height);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen screen framebuffer is incomplete";
        return false;
    }
    glViewport(0, 0, _width, _height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return true;
}

void HeadlessSurface::DestroyFramebuffer() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_colorBuffer) glDeleteRenderbuffers(1, &_colorBuffer);
    if (_depthBuffer) glDeleteRenderbuffers(1, &_depthBuffer);
    // Zero means "none", so a second call deletes nothing.
    _framebuffer = _colorBuffer = _depthBuffer = 0;
}

// A size that is not positive or has not changed is ignored. Otherwise the picture is lost and the
// framebuffer is created anew, so a framebuffer name kept from before must not be used. Screen
// hears of the new size last, once the buffers have been replaced.
void HeadlessSurface::Resize(int width, int height) {
    if (width <= 0 || height <= 0 || (width == _width && height == _height)) return;
    DestroyFramebuffer();
    _width = width;
    _height = height;
    std::string ignored;
    CreateFramebuffer(ignored);
    Screen::SetSize(width, height);
}

void HeadlessSurface::Present() {
    // Like a window's swap chain, one frame may still be drawing while the next is recorded: wait for
    // the frame before this one, then hand this one to the driver. Waiting for this frame itself would
    // leave the rasterizer threads idle while the main thread records, and the main thread idle while
    // they draw. Read-backs still see every frame whole: reading pixels waits for what drew them.
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Sends the recorded commands and the fence on their way, so the driver can draw this frame
    // while the wait below is for the earlier one.
    glFlush();
    // The first frame finds no fence and does not wait; the second waits for the first, the third
    // for the second. At most one presented frame is therefore unfinished when this returns.
    if (_native->inFlight) {
        glClientWaitSync(_native->inFlight, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(_native->inFlight);
    }
    _native->inFlight = fence;
}

} // namespace Engine

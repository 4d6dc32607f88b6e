#include "engine/render/Window.h"

#include "engine/core/Application.h"
#include "engine/render/Screen.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <string>

namespace Engine {

struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

Window::~Window() {
    Detach();
    if (_native) {
        if (_native->context) SDL_GL_DeleteContext(_native->context);
        if (_native->window) SDL_DestroyWindow(_native->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

namespace {

// The window and its OpenGL ES 3.0 context through the desktop driver (`esDriver` false: on X11,
// GLX with its ES profile) or through EGL.
bool OpenNative(const WindowOptions& options, bool esDriver, SDL_Window*& window, SDL_GLContext& context,
                std::string& error) {
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, esDriver ? "1" : "0");
    window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = SDL_GetError();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    std::unique_ptr<Window> w(new Window());
    w->_native = std::make_unique<Native>();
    // The desktop driver's ES context first: under X11 the software rasteriser then presents each
    // frame through shared memory, which on this machine doubles a race window's frame rate over
    // presenting through EGL. EGL where the desktop driver makes no ES context.
    if (!OpenNative(options, false, w->_native->window, w->_native->context, error) &&
        !OpenNative(options, true, w->_native->window, w->_native->context, error))
        return nullptr;
    // With a frame-rate target the main loop paces the frames; waiting for the display's refresh on
    // top would hold a frame that just missed it back by a whole interval.
    SDL_GL_SetSwapInterval(options.vsync && Application::targetFrameRate() <= 0 ? 1 : 0);
    SDL_GL_GetDrawableSize(w->_native->window, &w->_width, &w->_height);
    w->Attach();
    return w;
}

bool Window::PumpEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST: Application::RaiseFocus(false); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: Application::RaiseFocus(true); break;
            case SDL_WINDOWEVENT_MINIMIZED: Application::RaisePause(true); break;
            case SDL_WINDOWEVENT_RESTORED: Application::RaisePause(false); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                SDL_GL_GetDrawableSize(_native->window, &_width, &_height);
                Screen::SetSize(_width, _height);
                break;
            default: break;
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) Application::RaiseBack();
            break;
        default: break;
        }
        if (eventListener) eventListener(&e);
    }
    return open;
}

void Window::Clear(float r, float g, float b) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _width, _height);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Window::Present() {
    SDL_GL_SwapWindow(_native->window);
}

} // namespace Engine

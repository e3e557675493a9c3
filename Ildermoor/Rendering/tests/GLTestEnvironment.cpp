// The GL context that every test of this program draws with, made as the
// client makes its own: one hidden SDL window with SDL's default (compatibility)
// context and the debug flag, GLEW loaded before any GL call, and one Rendering
// reachable for the whole run. The tests run under a virtual display
// (xvfb-run -a, as test.sh runs ctest) on Mesa's software renderer, so read-back
// pixels are the same on every machine.

#include "GLDriverPin.h"
#include "Ildermoor/Rendering/OpenGL.h"
#include "Ildermoor/Rendering/Rendering.h"
#include "RenderingTestAccess.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace
{

class GLTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // Mesa's software renderer also where a display with a GPU is set;
        // X11, because GLEW loads the entry points through GLX.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        setenv("SDL_VIDEODRIVER", "x11", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0)
            << "The GL tests need an X display (run them under xvfb-run -a): " << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_DEBUG_FLAG);
        window = SDL_CreateWindow("RenderingTests", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 64,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        ASSERT_NE(context, nullptr) << SDL_GetError();
        keepGLDriverLoaded();
        glewExperimental = GL_TRUE;
        ASSERT_EQ(glewInit(), GLenum(GLEW_OK));
        // Loading may leave an error behind; no test shall see it.
        while (glGetError() != GL_NO_ERROR)
        {
        }
        rendering = std::make_unique<Rendering>();
        RenderingTestAccess::exchangeInstance(rendering.get());
    }

    void TearDown() override
    {
        rendering.reset();
        if (context != nullptr)
            SDL_GL_DeleteContext(context);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }

private:
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<Rendering> rendering;
};

[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(new GLTestEnvironment);

} // namespace

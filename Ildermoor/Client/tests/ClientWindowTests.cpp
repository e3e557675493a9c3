/*
 * Checks how a window mode becomes SDL window flags, then tests the shared test client's real
 * window. The mode table needs no window; the other two tests ask SDL and OpenGL for the actual
 * state. Those two work on the same window, so a mode set in one stays set after it.
 */
#include "ClientTesting.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Client/ClientWindow.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Settings/UserSettings.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

TEST(ClientWindow, FlagsFollowTheWindowMode)
{
    struct Case
    {
        int mode;
        uint32_t flags;
    };
    // The flags are SDL's bits: 1 fullscreen, 2 OpenGL, 16 borderless. Mode 2 thus gives 16 + 2 =
    // 18, and 5, outside the listed modes, gives the plain OpenGL window.
    const Case cases[] = {{0, 3}, {1, 2}, {2, 18}, {5, 2}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mode);
        EXPECT_EQ(ClientWindow::windowFlagsFor(WindowMode(test.mode)), test.flags);
    }
}

TEST(ClientWindow, IsTheTitledGLWindowTheSettingsAskFor)
{
    ClientWindow& window = *testClient().getWindow();
    EXPECT_STREQ(SDL_GetWindowTitle(window.getWindow()), "Vantrel");
    EXPECT_NE(window.getContext(), nullptr);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), window.getContext());
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window.getWindow(), &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    GLint contextFlags = 0;
    glGetIntegerv(GL_CONTEXT_FLAGS, &contextFlags);
    EXPECT_NE(contextFlags & GL_CONTEXT_FLAG_DEBUG_BIT, 0);
}

TEST(ClientWindow, SeamlessThenWindowedRestoresTheBorderAndMovesTheWindow)
{
    ClientWindow& window = *testClient().getWindow();
    SDL_Window* sdlWindow = window.getWindow();
    // Starts off both expected positions, so a query that wrote nothing would fail.
    int x = -1;
    int y = -1;

    window.setWindowMode(WindowMode::WindowedSeamless);
    EXPECT_NE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_BORDERLESS, 0u);
    SDL_GetWindowPosition(sdlWindow, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    window.setWindowMode(WindowMode::Windowed);
    EXPECT_EQ(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_BORDERLESS, 0u);
    EXPECT_EQ(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN, 0u);
    SDL_GetWindowPosition(sdlWindow, &x, &y);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 20);
}

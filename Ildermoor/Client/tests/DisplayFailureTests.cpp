/*
 * Checks the whole text of the report on a failed start of the display, for combinations of
 * environment, running video driver, stage and SDL's reason. Each expected report is put together
 * from a shared opening, the part that gets the blame, the reason and one of three pieces of
 * advice. The cases come in three groups, one for each advice, so a wrong choice of blame shows up
 * as a wrong sentence.
 */
#include "Ildermoor/Client/DisplayFailure.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

// Each advice brings its own full stop and space, because it is joined straight onto SDL's reason.
const char* const noDisplayAdvice =
    ". Set DISPLAY or WAYLAND_DISPLAY to a running display, or start ./run.sh without either to run the game on a "
    "virtual display.";
const char* const otherDriverAdvice =
    ". The game needs a display with OpenGL: unset SDL_VIDEODRIVER, or set it to x11 or wayland.";
const char* const noOpenGLAdvice = ". Start the game on a display with OpenGL, or start ./run.sh without DISPLAY and "
                                   "WAYLAND_DISPLAY to run it on a virtual display.";

} // namespace

TEST(DisplayFailure, TheReportBlamesTheDisplayTheChosenDriverOrTheDisplaysOpenGLWithSdlsReason)
{
    constexpr DisplayStage video = DisplayStage::StartingVideo;
    constexpr DisplayStage window = DisplayStage::MakingWindow;
    struct Case
    {
        // The values stand in the order DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER; a null pointer
        // means the variable is not set.
        DisplayEnvironment environment;
        // The driver SDL is running, or null when none runs. It can differ from the one
        // SDL_VIDEODRIVER names.
        const char* videoDriver;
        DisplayStage stage;
        const char* sdlReason;
        std::string report;
    };
    const std::string opening = "Could not make the game's window or its OpenGL context";
    // The driver alone does not settle the blame. With "offscreen" running and the video stage
    // failing, the report blames the display ":987" when SDL_VIDEODRIVER is not set, but the
    // driver when the variable names it. For a display's own driver the stage decides: x11 failing
    // at the start of video means the display could not be opened, while x11 failing at the window
    // means a display without usable OpenGL.
    const Case cases[] = {
        // The display could not be opened.
        {{":987", nullptr, nullptr},
         "offscreen",
         video,
         "x11 not available",
         opening + " on the display \":987\" (DISPLAY): x11 not available" + noDisplayAdvice},
        {{nullptr, "wayland-9", nullptr},
         nullptr,
         video,
         "wayland not available",
         opening + " on the display \"wayland-9\" (WAYLAND_DISPLAY): wayland not available" + noDisplayAdvice},
        // Both set: the one of the driver that runs, DISPLAY while none does.
        {{":0", "wayland-0", nullptr},
         nullptr,
         video,
         "x11 not available",
         opening + " on the display \":0\" (DISPLAY): x11 not available" + noDisplayAdvice},
        // Empty counts as not set; the report ends SDL's reason itself.
        {{"", "", ""},
         "offscreen",
         video,
         "x11 not available.",
         opening + " without a display (neither DISPLAY nor WAYLAND_DISPLAY is set): x11 not available" +
             noDisplayAdvice},
        // SDL_VIDEODRIVER naming a display's driver leaves the blame with the display.
        {{":987", nullptr, "x11"},
         nullptr,
         video,
         "x11 not available",
         opening + " on the display \":987\" (DISPLAY): x11 not available" + noDisplayAdvice},

        // SDL_VIDEODRIVER chose a driver without a display: a running display is not to blame.
        {{":0", nullptr, "dummy"},
         "dummy",
         window,
         "OpenGL support is either not configured in SDL or not available in current SDL video driver (dummy) or "
         "platform",
         opening +
             " with SDL's video driver \"dummy\", which SDL_VIDEODRIVER names: OpenGL support is either not "
             "configured in SDL or not available in current SDL video driver (dummy) or platform" +
             otherDriverAdvice},
        {{":0", nullptr, "offscreen"},
         "offscreen",
         video,
         "it shows no window",
         opening + " with SDL's video driver \"offscreen\", which SDL_VIDEODRIVER names: it shows no window" +
             otherDriverAdvice},
        {{nullptr, nullptr, "nosuchdriver"},
         nullptr,
         video,
         "nosuchdriver not available",
         opening +
             " with SDL's video driver \"nosuchdriver\", which SDL_VIDEODRIVER names: nosuchdriver not "
             "available" +
             otherDriverAdvice},

        // The display runs, but makes no OpenGL window or context.
        {{":57", nullptr, nullptr},
         "x11",
         window,
         "GLX is not supported",
         opening + ": the display \":57\" (DISPLAY) has no OpenGL that the game can use: GLX is not supported" +
             noOpenGLAdvice},
        {{":0", "wayland-0", "wayland"},
         "wayland",
         window,
         "Could not create EGL context",
         opening +
             ": the display \"wayland-0\" (WAYLAND_DISPLAY) has no OpenGL that the game can use: Could not "
             "create EGL context" +
             noOpenGLAdvice},
        {{":0", "wayland-0", nullptr},
         "x11",
         window,
         "Couldn't find matching GLX visual",
         opening +
             ": the display \":0\" (DISPLAY) has no OpenGL that the game can use: Couldn't find matching GLX "
             "visual" +
             noOpenGLAdvice},
    };
    for (const Case& test : cases)
    {
        // The expected report serves as the case's name in a failure, as the cases carry no other
        // label.
        SCOPED_TRACE(test.report);
        // The whole text is compared, so any change to the report's wording has to be made in the
        // pieces above as well.
        EXPECT_EQ(displayFailureReport(test.environment, test.videoDriver, test.stage, test.sdlReason), test.report);
    }
}

#include "Ildermoor/Client/DisplayFailure.h"

#include <gtest/gtest.h>
#include <string>

TEST(DisplayFailure, TheReportNamesTheDisplayOfTheDriverWithSdlsReasonAndTheVirtualDisplay)
{
    struct Case
    {
        const char* display;
        const char* waylandDisplay;
        const char* videoDriver;
        const char* sdlReason;
        const char* named;
    };
    const Case cases[] = {
        {":987", nullptr, "offscreen", "x11 not available", " on the display \":987\" (DISPLAY): x11 not available"},
        {nullptr, "wayland-9", nullptr, "wayland not available",
         " on the display \"wayland-9\" (WAYLAND_DISPLAY): wayland not available"},
        // Both set: the one of the driver that runs, DISPLAY while none does.
        {":0", "wayland-0", "x11", "Couldn't find matching GLX visual",
         " on the display \":0\" (DISPLAY): Couldn't find matching GLX visual"},
        {":0", "wayland-0", "wayland", "Could not create EGL context",
         " on the display \"wayland-0\" (WAYLAND_DISPLAY): Could not create EGL context"},
        {":0", "wayland-0", nullptr, "x11 not available", " on the display \":0\" (DISPLAY): x11 not available"},
        // Empty counts as not set; the report ends SDL's reason itself.
        {"", "", "offscreen", "x11 not available.",
         " without a display (neither DISPLAY nor WAYLAND_DISPLAY is set): x11 not available"},
        {nullptr, nullptr, "dummy",
         "OpenGL support is either not configured in SDL or not available in current SDL video driver (dummy) or "
         "platform",
         " without a display (neither DISPLAY nor WAYLAND_DISPLAY is set): OpenGL support is either not configured "
         "in SDL or not available in current SDL video driver (dummy) or platform"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.named);
        EXPECT_EQ(displayFailureReport(test.display, test.waylandDisplay, test.videoDriver, test.sdlReason),
                  std::string("Could not make the game's window or its OpenGL context") + test.named +
                      ". Set DISPLAY or WAYLAND_DISPLAY to a running display, or start ./run.sh without either to run "
                      "the game on a virtual display.");
    }
}

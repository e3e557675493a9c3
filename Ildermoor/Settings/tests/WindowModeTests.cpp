/*
 * Checks the text form of window modes: 0, 1 and 2 each give a name of their own, while 7 and -1,
 * on either side of that range, share one fallback text.
 */
#include "Ildermoor/Settings/WindowMode.h"
#include "SettingsTesting.h"

#include <gtest/gtest.h>

TEST(WindowMode, WritesItsNameAndOneForEveryOtherValue)
{
    EXPECT_EQ(textOf<WindowMode>(0), "FullScreen");
    EXPECT_EQ(textOf<WindowMode>(1), "Windowed");
    EXPECT_EQ(textOf<WindowMode>(2), "WindowedSeamless");
    EXPECT_EQ(textOf<WindowMode>(7), "WindowModeUnkown");
    EXPECT_EQ(textOf<WindowMode>(-1), "WindowModeUnkown");
}

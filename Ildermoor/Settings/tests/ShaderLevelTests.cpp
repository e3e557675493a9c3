#include "Ildermoor/Settings/ShaderLevel.h"
#include "SettingsTesting.h"

#include <gtest/gtest.h>

TEST(ShaderLevel, WritesItsNameAndOneForEveryOtherValue)
{
    EXPECT_EQ(textOf<ShaderLevel>(0), "Compatibility");
    EXPECT_EQ(textOf<ShaderLevel>(1), "High");
    EXPECT_EQ(textOf<ShaderLevel>(2), "ShaderLevelUnkown");
}

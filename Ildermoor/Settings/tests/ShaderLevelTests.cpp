/*
 * Pins the two texts derived from a shader level, its streamed name and its GLSL header lines; the
 * value 2, which no enumerator has, streams a fallback name and yields no header lines.
 */
#include "Ildermoor/Settings/ShaderLevel.h"
#include "SettingsTesting.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(ShaderLevel, WritesItsNameAndOneForEveryOtherValue)
{
    EXPECT_EQ(textOf<ShaderLevel>(0), "Compatibility");
    EXPECT_EQ(textOf<ShaderLevel>(1), "High");
    EXPECT_EQ(textOf<ShaderLevel>(2), "ShaderLevelUnkown");
}

TEST(ShaderLevel, GivesTheHeaderLinesOfItsGlslVersion)
{
    EXPECT_EQ(shaderHeaderLines(ShaderLevel::Compatibility), (std::vector<std::string>{"#version 120", "#define LOW"}));
    EXPECT_EQ(shaderHeaderLines(ShaderLevel::High), (std::vector<std::string>{"#version 330 core", "#define HIGH"}));
    EXPECT_TRUE(shaderHeaderLines(ShaderLevel(2)).empty());
}

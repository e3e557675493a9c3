// Every shader of this program is built at the shader level that the game
// starts with, as the client's start-up sets it, also in a test that runs
// before any fixture chooses a level: without it the sources would get no
// header lines at all, a GLSL version the game never builds.

#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Settings/ShaderLevel.h"
#include "Ildermoor/Settings/UserSettings.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> gameStartShaderHeaderLines()
{
    const UserSettings defaults(std::vector<glm::ivec2>{});
    return shaderHeaderLines(defaults.shaderLevel);
}

class GameShaderLevelEnvironment : public testing::Environment
{
public:
    void SetUp() override { Shader::setGlobalDefines(gameStartShaderHeaderLines()); }
};

[[maybe_unused]] testing::Environment* const gameShaderLevelEnvironment =
    testing::AddGlobalTestEnvironment(new GameShaderLevelEnvironment);

} // namespace

TEST(GameShaderLevel, IsSetBeforeTheFirstTest)
{
    ASSERT_FALSE(gameStartShaderHeaderLines().empty());
    EXPECT_EQ(Shader::getGlobalDefines(), gameStartShaderHeaderLines());
}

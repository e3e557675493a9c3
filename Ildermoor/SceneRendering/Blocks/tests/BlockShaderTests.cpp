// Every block fragment shader links with the block vertex shader at both
// shader levels and under every combination of the defines the plan
// renderer adds, without a warning.
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Each name becomes the path blocks/<name>.frag, so an entry must match a shader file's name.
const char* const blockFragmentShaders[] = {
    "plating",         "armor",     "engine",     "stone",    "housing",       "thruster",
    "shieldgenerator", "generator", "solarpanel", "hangar",   "emissive",      "glass",
    "reflector",       "framework", "overlay",    "hologram", "hangarbarrier",
};

// In the order the plan renderer adds them.
const char* const blockShaderDefines[] = {"#define SHADOW", "#define SOFT_SHADOWS", "#define OVERLAY",
                                          "#define GLOW_TEXTURE"};

} // namespace

// Builds 2 levels x 17 fragment shaders x 16 define sets, 544 programs in all, each deleted before
// the next is made.
TEST(BlockShaders, LinkAtBothLevelsWithEveryDefineCombination)
{
    const std::vector<std::string>* levels[] = {&highShaderLevelLines, &lowShaderLevelLines};
    // One bit per define: four defines give 1 << 4 = 16 masks, from none to all of them.
    const std::size_t combinations = std::size_t(1) << std::size(blockShaderDefines);
    for (const std::vector<std::string>* level : levels)
        for (const char* fragment : blockFragmentShaders)
            for (std::size_t mask = 0; mask < combinations; ++mask)
            {
                std::vector<std::string> defines = *level;
                // Bit n stands for entry n of the array, so mask 5 (bits 0 and 2) adds SHADOW and
                // OVERLAY. They follow the level's own lines, in array order.
                for (std::size_t bit = 0; bit < std::size(blockShaderDefines); ++bit)
                    if ((mask & (std::size_t(1) << bit)) != 0)
                        defines.emplace_back(blockShaderDefines[bit]);
                SCOPED_TRACE(testing::Message() << fragment << " at " << (*level)[0] << ", defines mask " << mask);
                GLuint program = 0;
                std::string error;
                const std::string console = outputOf(
                    [&]
                    {
                        // Caught inside the lambda so that outputOf still returns what was
                        // printed; an exception leaving it would skip the assignment of console.
                        try
                        {
                            program = Shader::createProgram(
                                Shader::getShaderPath("blocks/block.vert"),
                                Shader::getShaderPath(std::string("blocks/") + fragment + ".frag"), defines);
                        }
                        catch (const std::runtime_error& failure)
                        {
                            error = failure.what();
                        }
                    });
                EXPECT_EQ(error, "");
                EXPECT_EQ(console, "");
                // The program stays 0 when createProgram throws, and then there is nothing to
                // delete.
                if (program != 0)
                    Shader::deleteProgram(program);
                // Output on the console alone leaves the error empty, so the remaining
                // combinations are still tried.
                if (!error.empty())
                    return; // one broken stage would fail every other combination alike
            }
}

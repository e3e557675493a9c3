// Every shader pair of the data folder compiles and links at both shader levels.
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/tests/ShaderTesting.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// The shader pairs that the system draws with: a vertex and a fragment name
// as Shader takes them, and the own define lines that its users add (a pair
// used with several sets of lines gets a row per set). A new stage file joins
// with a row for each pair it is used in; a stage file that no row names
// fails the second test.
struct ShippedShaderPair
{
    const char* vertex;
    const char* fragment;
    std::vector<std::string> defines;
};

const ShippedShaderPair shippedShaderPairs[] = {
    {"basic2D", "monocolor", {}},
    {"basic2D", "texturedcolor", {}},
    {"basic2D", "replacecolor", {}},
    {"basic2D", "PostProcessing/blurX", {"#define STEPSIZE_X 0.015625", "#define RADIUS 12"}},
    {"basic2D", "PostProcessing/blurY", {"#define STEPSIZE_Y 0.015625", "#define RADIUS 12"}},
    {"basic2D", "clampedalpha", {}},
    {"billboard", "dust", {}},
    {"billboard", "monocolor", {}},
    {"billboard", "texturedcolor", {}},
    {"pointsprite", "spark", {}},
    {"basic2D", "PostProcessing/brightnesspass", {}},
    {"basic2D", "PostProcessing/blurX", {"#define STEPSIZE_X 0.001953", "#define RADIUS 5"}},
    {"basic2D", "PostProcessing/blurY", {"#define STEPSIZE_Y 0.002604", "#define RADIUS 5"}},
    {"basic2D", "PostProcessing/addbloom", {}},
    {"basic2D", "PostProcessing/gamma", {}},
    {"basic2D", "symbol", {}},
    {"basic2D", "clouds3D", {}},
    {"basic3D", "clouds3D", {}},
    {"basic3D", "noise3D", {}},
    {"basic3D", "monocolor", {}},
    {"basic3D", "usercolor", {}},
    {"basic3D", "basic3D", {}},
    {"colored3D", "monocolor", {}},
    {"colored3D", "basic3D", {}},
    {"basic3D", "mirror", {}},
    {"basic3D", "heightsample", {}},
    {"basic3D", "lensflare", {}},
    // Turrets: the body picks its matrices by an integer part number, which a
    // context without integer inputs at the low level reads as a float.
    {"turret", "turret", {}},
    {"turret", "turret", {"#define FLOAT_PART_INDEX"}},
    // Building mode's turret ghost: the turret's parts in the vertex colour.
    {"turret", "basic3D", {}},
    // Building mode's template ghost, its faces tinted by direction.
    {"highlight", "monocolor", {}},
    {"basic3D", "weapon", {}},
    {"basic3D", "emissive", {}},
    // Shields and the normal map of their pattern.
    {"basic2D", "normalmap2D", {}},
    {"blocks/block", "blocks/shield", {}},
    {"blocks/block", "blocks/shieldgone", {}},
    // The block shaders; SceneRenderingTests links them with every combination of their defines.
    {"blocks/block", "blocks/plating", {}},
    {"blocks/block", "blocks/armor", {}},
    {"blocks/block", "blocks/engine", {}},
    {"blocks/block", "blocks/stone", {}},
    {"blocks/block", "blocks/housing", {}},
    {"blocks/block", "blocks/thruster", {}},
    {"blocks/block", "blocks/shieldgenerator", {}},
    {"blocks/block", "blocks/generator", {}},
    {"blocks/block", "blocks/solarpanel", {}},
    {"blocks/block", "blocks/hangar", {}},
    {"blocks/block", "blocks/emissive", {}},
    {"blocks/block", "blocks/glass", {}},
    {"blocks/block", "blocks/reflector", {}},
    {"blocks/block", "blocks/framework", {}},
    {"blocks/block", "blocks/overlay", {}},
    {"blocks/block", "blocks/hologram", {}},
    {"blocks/block", "blocks/hangarbarrier", {}},
    // The planet kinds bring their own fragment programs; the vertex program links with the plainest.
    {"planet", "monocolor", {}},
    {"basic3D", "atmosphere", {}},
    {"basic3D", "planetclouds", {}},
    {"basic2D", "asteroidbeltsurface", {}},
    {"basic3D", "asteroidbelt", {}},
    {"basic3D", "sun", {}},
    {"text", "text", {}},
    {"stars", "stars", {}},
    {"basic3D", "darkenstarfield", {}},
    {"basic3D", "starnoise", {}},
    {"billboard", "nebula", {}},
    {"billboard", "darknebula", {}},
    {"billboard", "backgroundsun", {}},
    {"basic3D", "terrestrialheightmap", {}},
    {"basic3D", "normalmapcube", {}},
    {"basic3D", "terrestrialsurface", {}},
    {"basic3D", "planetnightmap", {}},
    {"basic3D", "rockyheightmap", {}},
    {"basic3D", "rockysurface", {}},
    {"basic3D", "gasgiantsurface", {}},
    {"basic3D", "moonheightmap", {}},
    {"basic3D", "moonsurface", {}},
    {"basic3D", "volcanicheightmap", {}},
    {"basic3D", "volcanicsurface", {}},
    {"basic3D", "volcanicglow", {}},
    {"planet", "terrestrial", {}},
    {"planet", "rockyplanet", {}},
    {"planet", "gasgiant", {}},
    {"planet", "smoothplanet", {}},
    {"planet", "moon", {}},
    {"planet", "volcanic", {}},
    {"depth", "usercolor", {}},
    {"basic3D", "skybox", {}},
    {"billboard", "spacefog", {}},
    {"basic2D", "blitfog", {}},
};

struct ShippedShaderLevel
{
    const char* name;
    const std::vector<std::string>& lines;
};

const ShippedShaderLevel shippedShaderLevels[] = {
    {"high", highShaderLevelLines},
    {"low", lowShaderLevelLines},
};

// The stage names of one ending below data/shaders, subfolders included ("PostProcessing/blurX").
std::set<std::string> shippedStageNames(const std::string& ending)
{
    const boost::filesystem::path folder = Shader::getShaderPath("");
    std::set<std::string> names;
    for (const auto& entry : boost::filesystem::recursive_directory_iterator(folder))
    {
        const boost::filesystem::path& path = entry.path();
        if (boost::filesystem::is_regular_file(path) && path.extension() == ending)
        {
            const boost::filesystem::path relative = boost::filesystem::relative(path, folder);
            names.insert((relative.parent_path() / relative.stem()).generic_string());
        }
    }
    return names;
}

} // namespace

TEST(ShippedShaders, EveryPairCompilesAndLinksCleanlyAtBothLevels)
{
    for (const ShippedShaderLevel& level : shippedShaderLevels)
        for (const ShippedShaderPair& pair : shippedShaderPairs)
        {
            SCOPED_TRACE(testing::Message()
                         << pair.vertex << " + " << pair.fragment << " at the " << level.name << " level");
            std::vector<std::string> defines = level.lines;
            defines.insert(defines.end(), pair.defines.begin(), pair.defines.end());
            GLuint program = 0;
            std::string error;
            // Warnings and errors both reach the console.
            const std::string console = outputOf(
                [&]
                {
                    try
                    {
                        program =
                            Shader::createProgram(Shader::getShaderPath(std::string(pair.vertex) + ".vert"),
                                                  Shader::getShaderPath(std::string(pair.fragment) + ".frag"), defines);
                    }
                    catch (const std::runtime_error& failure)
                    {
                        error = failure.what();
                    }
                });

            EXPECT_EQ(error, "");
            EXPECT_EQ(console, "");
            EXPECT_NE(program, 0u);
            if (program != 0)
                Shader::deleteProgram(program);
        }
}

TEST(ShippedShaders, EveryStageFileOfTheDataFolderIsInTheTable)
{
    std::set<std::string> vertexNames;
    std::set<std::string> fragmentNames;
    for (const ShippedShaderPair& pair : shippedShaderPairs)
    {
        vertexNames.insert(pair.vertex);
        fragmentNames.insert(pair.fragment);
    }

    for (const std::string& name : shippedStageNames(".vert"))
        EXPECT_EQ(vertexNames.count(name), 1u) << "data/shaders/" << name << ".vert is in no row";
    for (const std::string& name : shippedStageNames(".frag"))
        EXPECT_EQ(fragmentNames.count(name), 1u) << "data/shaders/" << name << ".frag is in no row";
}

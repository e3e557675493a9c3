/*
 * Checks how the renderer caches textures by path and what it hands out when a file can't be
 * loaded. Entries are told apart by comparing pointers, and the image sizes tell which file a
 * texture came from. The image files are written at relative paths after a WorkingFolder is set
 * up.
 */
#include "Ildermoor/Rendering/tests/GLTesting.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Utilities/tests/WorkingFolder.h"

#include <boost/filesystem.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <string>

using TextureCacheTest = ImageLoaderTest;

namespace
{

// Expected both as a path that can be requested and inside the error message.
const char* const fallbackTexturePath = "data/textures/notfound.png";

} // namespace

TEST_F(TextureCacheTest, OnePathTextIsOneTexture)
{
    WorkingFolder folder;
    writeRgbaPng(4, 2, "data/textures/hull.png");
    ScopedRendering rendering;

    Texture* texture = rendering->getTexture("data/textures/hull.png");

    EXPECT_EQ(texture->getSize(), glm::vec2(4.0f, 2.0f));
    EXPECT_EQ(rendering->getTexture("data/textures/hull.png"), texture);
    // Another text for the same file is another entry.
    Texture* other = rendering->getTexture("data/textures/../textures/hull.png");
    EXPECT_NE(other, texture);
    EXPECT_EQ(other->getSize(), glm::vec2(4.0f, 2.0f));
}

TEST_F(TextureCacheTest, AMissingFileGetsTheFallbackAndIsNotEntered)
{
    // Each case gives the state of the fallback file and what two failed requests must then
    // produce.
    struct Case
    {
        const char* name;
        bool fallbackExists;
        glm::vec2 fallbackSize;
        std::string output; // of two requests for missing files
    };
    // With the fallback present nothing is printed at all, so a missing file by itself isn't
    // reported.
    const Case cases[] = {
        {"fallback present", true, {2.0f, 2.0f}, ""},
        // Entered once with empty storage: the second request finds it.
        {"fallback missing too", false, {0.0f, 0.0f},
         std::string("failed to load texture from file \"") + fallbackTexturePath + "\"\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets a new folder and renderer, so a fallback loaded in the first can't answer
        // the second.
        WorkingFolder folder;
        if (c.fallbackExists)
            writeRgbaPng(2, 2, fallbackTexturePath);
        ScopedRendering rendering;
        Texture* missing = nullptr;
        Texture* alsoMissing = nullptr;

        const std::string output = outputOf(
            [&]
            {
                missing = rendering->getTexture("data/textures/missing.png");
                alsoMissing = rendering->getTexture("data/textures/gone.png");
            });

        EXPECT_EQ(output, c.output);
        EXPECT_EQ(missing, alsoMissing);
        EXPECT_EQ(missing->getSize(), c.fallbackSize);
        // Asking for the fallback by its own path gives the same object, so it is cached under
        // that path and not under the missing ones.
        EXPECT_EQ(rendering->getTexture(fallbackTexturePath), missing);
        // Not entered: once the file is there, the path has a texture of its own.
        writeRgbaPng(4, 4, "data/textures/missing.png");
        // The 4 x 4 size differs from both fallback sizes, so it proves that the new file was
        // really read.
        Texture* found = rendering->getTexture("data/textures/missing.png");
        EXPECT_NE(found, missing);
        EXPECT_EQ(found->getSize(), glm::vec2(4.0f, 4.0f));
    }
}

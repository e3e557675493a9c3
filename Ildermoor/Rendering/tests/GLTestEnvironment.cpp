// The GL context that every test of this program draws with (HiddenGLContext),
// with one Rendering initialised on it as the client initialises its own and
// reachable for the whole run. The graphics tuning that the post-processing
// reads keeps its client.ini in a settings folder of the run's own.

#include "HiddenGLContext.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RenderingDescriptor.h"
#include "Persistence/SettingsFolder.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{

class GLTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_EQ(glContext.open("RenderingTests"), "") << "The GL tests need an X display";
        setSettingsFolder(settingsFolder.getPath());
        rendering = std::make_unique<Rendering>();
        RenderingDescriptor descriptor;
        descriptor.resolution = glm::ivec2(64, 64);
        descriptor.window = glContext.getWindow();
        descriptor.superSampling = 1.0f;
        descriptor.vsync = false;
        descriptor.requiredVersion = Version(3, 0, 0, "");
        rendering->initialize(descriptor);
        // The checked calls report every GL error to the tests; the debug
        // messages of the context, which initialize routes to the console,
        // would repeat them there.
        ::glDisable(GL_DEBUG_OUTPUT);
    }

    void TearDown() override
    {
        // As the client does before its renderer goes: the fonts and text
        // meshes that tests left in the caches free their GL objects while
        // the context lives.
        Rendering::clearTextCache();
        rendering.reset();
        glContext.close();
    }

    // A death test's child ends by exit() inside its test: TearDown never
    // ran, and the test's own context may be current. Deleting the textures
    // through that context freed memory the driver did not own and aborted
    // the child; the environment's GL objects go with the process instead.
    ~GLTestEnvironment() override { static_cast<void>(rendering.release()); }

private:
    TemporaryFolder settingsFolder;
    HiddenGLContext glContext;
    std::unique_ptr<Rendering> rendering;
};

[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(new GLTestEnvironment);

} // namespace

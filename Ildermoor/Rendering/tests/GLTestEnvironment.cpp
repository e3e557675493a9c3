// The GL context that every test of this program draws with (HiddenGLContext),
// with one Rendering reachable for the whole run.

#include "HiddenGLContext.h"
#include "Ildermoor/Rendering/Rendering.h"
#include "RenderingTestAccess.h"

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
        rendering = std::make_unique<Rendering>();
        RenderingTestAccess::exchangeInstance(rendering.get());
    }

    void TearDown() override
    {
        rendering.reset();
        glContext.close();
    }

private:
    HiddenGLContext glContext;
    std::unique_ptr<Rendering> rendering;
};

[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(new GLTestEnvironment);

} // namespace

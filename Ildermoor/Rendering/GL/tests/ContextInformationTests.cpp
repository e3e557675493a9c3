/*
 * Compares what ContextInformation reports with what the live test context answers, and checks its
 * parsing and logging on fixed texts. The tables of cases need no particular driver, while the
 * tests on the context itself compare against glGetString or a minimum version rather than fixed
 * values.
 */
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/GL/ContextInformation.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Utilities/StringSplitting.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

TEST(ContextInformation, ListsTheFiveEntriesWithTheNumbersOfTheContext)
{
    // Must stand before the context object, whose constructor makes the calls to be recorded.
    GLCallRecorder recorder;
    const ContextInformation context;

    // The texts are asked for without the check.
    const std::vector<std::string> checkedCalls = {"glGetIntegerv(GL_MAJOR_VERSION, &majorVersion)",
                                                   "glGetIntegerv(GL_MINOR_VERSION, &minorVersion)"};
    EXPECT_EQ(recorder.getCalls(), checkedCalls);
    std::vector<std::string> names;
    for (const auto& [name, value] : context.getInformation())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Version", "VersionString", "Vendor", "Renderer", "GLSL Version"}));
    const Version& version = context.getVersion();
    // The first entry joins the two numbers with a point: 4 and 5 give "4.5".
    EXPECT_EQ(context.getInformation()[0].second, std::to_string(version.major) + "." + std::to_string(version.minor));
    EXPECT_EQ(context.getVersionString(), reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    // Index 4 is "GLSL Version", as the list of names above has just established.
    EXPECT_EQ(context.getInformation()[4].second,
              reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION)));
    // The test context is a compatibility one of version 3.0 or later.
    EXPECT_GE(version, Version(3, 0, 0, ""));
    EXPECT_EQ(ContextInformation::parseVersionString(context.getVersionString()), version);
}

TEST(ContextInformation, ReadsTheNumbersFromTheStartOfAVersionString)
{
    struct Case
    {
        const char* text;
        int major;
        int minor;
    };
    // Only the number in front counts: "4.5 (Compatibility Profile) Mesa 22.3.6" gives 4 and 5,
    // and the 22.3.6 is ignored. A missing minor number reads as 0, and so do both numbers when
    // the text does not start with a digit.
    const Case cases[] = {
        {"2.1 Mesa 22.3.6", 2, 1},
        {"4.5 (Compatibility Profile) Mesa 22.3.6", 4, 5},
        {"3.3.0 NVIDIA 535.54", 3, 3},
        {"4", 4, 0},
        {"OpenGL ES 3.2", 0, 0}, // no digits in front
        {"Mesa", 0, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ContextInformation::parseVersionString(c.text), Version(c.major, c.minor, 0, ""));
    }
}

TEST(ContextInformation, LogsTheEntriesAndThenTheMissingRequiredExtensions)
{
    struct Case
    {
        const char* name;
        const char* extensions; // as the context's string
        const char* missing;    // what the log adds after the entries
    };
    // Each missing name is followed by a blank, and the heading appears only when something is
    // missing. The third case guards against a substring search: GL_EXT_framebuffer_blit_layers
    // contains the wanted name but must not count as it.
    const Case cases[] = {
        {"lacking only the blit", "GL_ARB_framebuffer_object GL_ARB_vertex_array_object GL_EXT_framebuffer_object",
         "Required but UNAVAILABLE OpenGL Extensions: \nGL_EXT_framebuffer_blit \n"},
        {"all four and a blank at the end",
         "GL_ARB_framebuffer_object GL_ARB_vertex_array_object GL_EXT_framebuffer_blit GL_EXT_framebuffer_object ", ""},
        {"a name only contained in another",
         "GL_EXT_framebuffer_blit_layers GL_ARB_framebuffer_object "
         "GL_ARB_vertex_array_object GL_EXT_framebuffer_object",
         "Required but UNAVAILABLE OpenGL Extensions: \nGL_EXT_framebuffer_blit \n"},
        {"none", "",
         "Required but UNAVAILABLE OpenGL Extensions: \nGL_ARB_framebuffer_object GL_ARB_vertex_array_object "
         "GL_EXT_framebuffer_blit GL_EXT_framebuffer_object \n"},
    };
    // One context serves all the cases, because log takes the list of extensions as an argument
    // instead of asking GL.
    const ContextInformation context;
    std::string entries;
    for (const auto& [name, value] : context.getInformation())
        entries += name + ": " + value + "\n";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::ostringstream log;

        context.log(log, split(c.extensions, " "));

        EXPECT_EQ(log.str(), entries + c.missing);
    }
}

TEST(ContextInformation, TheTestContextsListEndsInAnEmptyEntryAndLacksNothing)
{
    const std::vector<std::string> extensions = ContextInformation::getExtensions();

    // An assertion that ends the test, since back() on an empty vector is undefined. More than one
    // entry means that there is something besides the empty one at the end.
    ASSERT_GT(extensions.size(), 1u);
    EXPECT_EQ(extensions.back(), "");
    EXPECT_EQ(ContextInformation().getMissingExtensions(), std::vector<std::string>());
}

#include "Scripting/ScriptPathRules.h"

#include <gtest/gtest.h>

TEST(ScriptPathRules, AcceptOnlyRelativePathsBelowTheScriptFolder)
{
    struct Case
    {
        const char* path;
        bool contained;
        bool belowScriptFolder;
    };
    const Case cases[] = {
        {"data/scripts/systems/cargoextension.lua", true, true},
        {"./data/scripts/x.lua", true, true},
        {"data//scripts/x.lua", true, true},
        {"data/scripts/x/../y.lua", false, false},
        {"data/scripts/../x.lua", false, false},
        {"../data/scripts/x.lua", false, false},
        {"/data/scripts/x.lua", false, false},
        {"/etc/passwd", false, false},
        {"data/scripts", true, false}, // the folder itself
        {"data/scripts/", true, false},
        {"data/x.lua", true, false},
        {"scripts/data/scripts/x.lua", true, false},
        {"", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Scripting::isContainedPath(c.path), c.contained);
        EXPECT_EQ(Scripting::liesBelowScriptFolder(c.path), c.belowScriptFolder);
    }
}

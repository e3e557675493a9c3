/*
 * Checks that a script's CraftStyle is userdata and that reading keys gives nil, not an error.
 */
#include "ScriptApiTesting.h"

#include <gtest/gtest.h>

TEST(ScriptCraftStyle, IsAnEmptyStyleWithoutProperties)
{
    expectCases({
        {"return CraftStyle().anyKey", "nil nil"},
        {"return CraftStyle:new().nodes", "nil nil"},
        {"return type(CraftStyle())", "string userdata"},
    });
}

// Lua helpers shared by the tests of the plan bindings, put in front of the
// code a test runs.
#pragma once

#include "ScriptApiTesting.h"

#include <initializer_list>
#include <string>

// hull(plan, x, parent, index): a 1x1x1 red iron Hull block centred at (x, 0, 0).
// chain(n): a plan of n such blocks in a row along x, each the child of the one before.
inline const std::string planHelpers = R"(
local function hull(plan, x, parent, index)
    return plan:addBlock(vec3(x, 0, 0), vec3(1, 1, 1), parent, index, ColorRGB(1, 0, 0), Material(0), Matrix(),
                         BlockType.Hull)
end
local function chain(n)
    local plan = BlockPlan()
    local parent = -1
    for i = 0, n - 1 do parent = hull(plan, i, parent, -1) end
    return plan
end
local function list(...) return table.concat({...}, ',') end
)";

inline std::string withPlanHelpers(const std::string& code)
{
    return planHelpers + code;
}

// expectCases with the helpers in front of every row's code.
inline void expectPlanCases(std::initializer_list<LuaCase> cases)
{
    for (const LuaCase& c : cases)
    {
        const std::string code = withPlanHelpers(c.code);
        expectCase({code.c_str(), c.result, c.error});
    }
}

/*
 * Tests a crew that scripts fill, empty and regroup by profession number. A new crew has a maximum
 * size of 0, so the snippets raise maxSize before they add members. Counts beyond what fits or
 * exists are cut down instead of raising an error, and unknown professions are ignored. The last
 * test builds the script object from a native crew.
 */
#include "ScriptApiTesting.h"

#include "ScriptApi/ScriptCrew.h"

#include <gtest/gtest.h>

TEST(ScriptCrew, AddsAndRemovesWithinTheMaximumSize)
{
    // Crew(5) ignores its argument. Adding 15 to an empty crew with a maximum of 10 stops at 10,
    // and lowering the maximum from 10 to 3 removes members until 3 are left. clear() keeps the
    // maximum.
    expectCases({
        {"local c = Crew() return c.size .. ' ' .. c.maxSize", "string 0 0"},
        {"local c = Crew(5) return c.maxSize", "number 0"},
        {"local c = Crew() c:addMembers(5, 0) return c.size", "number 0"},
        {"local c = Crew() c.maxSize = 10 c:addMembers(15, 2) return c.size .. ' ' .. c:getMembers(2)", "string 10 10"},
        // A negative count, taken as unsigned, exceeds every count.
        {"local c = Crew() c.maxSize = 7 c:addMembers(-1, 0) return c.size .. ' ' .. c:getMembers(0)", "string 7 7"},
        {"local c = Crew() c.maxSize = 7 c:addMembers(3, 0) c:addMembers(4, 1) c:removeMembers(-1, 0) "
         "return c.size .. ' ' .. c:getMembers(0)",
         "string 4 0"},
        {"local c = Crew() c.maxSize = 7 c:addMembers(3, 0) c:addMembers(4, 1) c:killMembers(-1) return c.size",
         "number 0"},
        {"local c = Crew() c.maxSize = 7 c:addMembers(3, 0) c:addMembers(4, 1) c:killMembers(2) return c.size",
         "number 5"},
        {"local c = Crew() c.maxSize = 10 c:addMembers(10, 0) c.maxSize = 3 return c.size .. ' ' .. c.maxSize",
         "string 3 3"},
        {"local c = Crew() c.maxSize = 10 c:addMembers(4, 3) c:clear() return c.size .. ' ' .. c.maxSize",
         "string 0 10"},
        {"local c = Crew() c.maxSize = 10 c:addMembers(1, 13) c:addMembers(1, -1) return c.size", "number 0"},
        {"local c = Crew() c.maxSize = 10 c:addMembers(2, 12) return c:getMembers(13) .. ' ' .. c:getMembers(12)",
         "string 0 2"},
        {"return Crew().__vantreltype", "string Crew"},
    });
}

TEST(ScriptCrew, MovesCrewmenBetweenProfessions)
{
    const char* fourCrewmen = "local c = Crew() c.maxSize = 10 c:addMembers(4, 0) ";
    // The two numbers are the crewmen and gunners left of four. A positive count moves crewmen to
    // the profession and a negative one moves them back: 6 is cut to 4, then -2 returns two. The
    // smallest 32-bit int has no positive counterpart in that type, yet it must still bring back
    // all four. Profession 0 itself and the unknown 13 change nothing.
    const LuaCase cases[] = {
        {"c:changeEmployment(6, CrewProfessionType.Gunner)", "string 0 4"},
        {"c:changeEmployment(6, CrewProfessionType.Gunner) c:changeEmployment(-2, CrewProfessionType.Gunner)",
         "string 2 2"},
        {"c:changeEmployment(4, 2) c:changeEmployment(-2147483648, 2)", "string 4 0"},
        {"c:changeEmployment(3, 0)", "string 4 0"},
        {"c:changeEmployment(3, 13)", "string 4 0"},
    };
    for (const LuaCase& c : cases)
    {
        const std::string code =
            std::string(fourCrewmen) + c.code + " return c:getMembers(0) .. ' ' .. c:getMembers(2)";
        expectCase({code.c_str(), c.result});
    }
}

TEST(ScriptCrew, RefusesWhatItCannotWrite)
{
    // The crew is at stack position 1 and the count at 2, so a missing profession is reported at 3
    // for addMembers() but at 2 for getMembers().
    expectCases({
        {"local c = Crew() c.size = 1", "", "property not found or not writable: Crew.size"},
        {"return Crew().members", "", "property not found or not readable: Crew.members"},
        {"return Crew():addMembers(1)", "", "not enough arguments, expected a value of type 'int' at stack position 3"},
        {"return Crew():getMembers()", "", "not enough arguments, expected a value of type 'int' at stack position 2"},
    });
}

TEST(ScriptCrew, CopiesOnlyTheMembersOfANativeCrew)
{
    cp::Crew crew;
    crew.setMaxSize(5);
    crew.addMembers(3, 2);
    const ScriptCrew copy(crew);
    EXPECT_EQ(copy.getMaxSize(), 5u);
    EXPECT_EQ(copy.getMembers(2), 3u);
    // The copy is tied to no entity, although it takes over the maximum size and the members.
    EXPECT_EQ(copy.getEntity(), nullptr);
}

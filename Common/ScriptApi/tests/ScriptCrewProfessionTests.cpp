/*
 * Checks that scripts read the name, price, colour and other data of a crew profession by its
 * number, from 0 to 12. The number can be given on construction or written later, and the two
 * treat a bad number differently. The named constants for these numbers are checked at the end.
 */
#include "ConstructionScripting.h"
#include "ScriptApiTesting.h"

#include "ScriptApi/ScriptCrewProfession.h"
#include "Utilities/Color.h"

#include <gtest/gtest.h>
#include <sstream>

TEST(ScriptCrewProfession, ReadsTheProfessionTables)
{
    // In the long digit string the place is the profession number: 1 to 4, 6, 8 and 9 are
    // assignable, the others are not. The property is a number, as Lua could not join a boolean to
    // the text.
    expectCases({
        {"local p = CrewProfession() return p.value .. ' ' .. p.name .. ' ' .. p.pluralName",
         "string 0 Crewman Crewmen"},
        {"return CrewProfession().price", "number 80"},
        {"return CrewProfession().assignable", "number 0"},
        {"return CrewProfession(1).assignable", "number 1"},
        {"return CrewProfession(5).assignable", "number 0"},
        {"local s = '' for i = 0, 12 do s = s .. CrewProfession(i).assignable end return s", "string 0111101011000"},
        {"return CrewProfession:new(12).name", "string Captain"},
        {"return CrewProfession(1).icon", "string data/textures/icons/gear-hammer.png"},
        {"return CrewProfession(5).description", "string Pilots will fly fighters."},
        {"local p = CrewProfession(2) return p.color ~= p.color", "boolean true"},
        {"return CrewProfession().__vantreltype", "string CrewProfession"},
    });
    // The expected text is printed from the native colour, so the test follows the table instead
    // of repeating its values.
    std::ostringstream color;
    color << "userdata " << cp::Crew::professionColor(6);
    EXPECT_EQ(resultOf("return CrewProfession(6).color"), color.str());
}

TEST(ScriptCrewProfession, TakesOnlyValidProfessions)
{
    // A write outside 0 to 12 is ignored without an error and the old profession stays, so 20 and
    // -1 both leave 3.
    expectCases({
        {"local p = CrewProfession(3) p.value = 20 return p.value", "number 3"},
        {"local p = CrewProfession(3) p.value = -1 return p.value", "number 3"},
        {"local p = CrewProfession(3) p.value = 12 return p.name", "string Captain"},
        {"local p = CrewProfession() p.name = 'x'", "", "property not found or not writable: CrewProfession.name"},
        {"return CrewProfession().wage", "", "property not found or not readable: CrewProfession.wage"},
    });
    // Construction has no earlier value to keep, so the same kind of number is an error here. 13
    // is the first one refused.
    const ConstructionCase constructions[] = {
        {"CrewProfession(13)", "CrewProfession with index does not exist: 13"},
        {"CrewProfession(-1)", "CrewProfession with index does not exist: -1"},
    };
    for (const ConstructionCase& c : constructions)
        expectConstructionFailure(c, "CrewProfession", CommonScriptAPI::shared());
}

TEST(ScriptCrewProfession, NamesTheProfessionNumbers)
{
    // None and Crewman share 0. Number is 13, one past the last profession, so it serves as a loop
    // bound but is refused by CrewProfession().
    expectCases({
        {"return CrewProfessionType.None", "number 0"},
        {"return CrewProfessionType.Crewman", "number 0"},
        {"return CrewProfessionType.Engine", "number 1"},
        {"return CrewProfessionType.Gunner", "number 2"},
        {"return CrewProfessionType.Miner", "number 3"},
        {"return CrewProfessionType.Mechanic", "number 4"},
        {"return CrewProfessionType.Pilot", "number 5"},
        {"return CrewProfessionType.Security", "number 6"},
        {"return CrewProfessionType.Boarder", "number 7"},
        {"return CrewProfessionType.Sergeant", "number 8"},
        {"return CrewProfessionType.Lieutenant", "number 9"},
        {"return CrewProfessionType.Commander", "number 10"},
        {"return CrewProfessionType.General", "number 11"},
        {"return CrewProfessionType.Captain", "number 12"},
        {"return CrewProfessionType.Number", "number 13"},
        {"return CrewProfessionType.Engineer", "", "Enum value doesn't exist: CrewProfessionType.Engineer"},
    });
}

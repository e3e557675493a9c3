/*
 * Covers the material type of the script API, a thin object around a tier number from 0 to 6. Lua
 * snippets check construction, comparison, the values derived from the tier and the enum, and one
 * test compares those values with the C++ tables for every tier. An invalid tier is treated in two
 * ways: construction fails with an error, but assignment to value leaves the old tier in place.
 * The stored form is checked directly in C++.
 */
#include "ConstructionScripting.h"
#include "ScriptApiTesting.h"

#include "Persistence/tests/StreamTesting.h"
#include "ScriptApi/ScriptMaterial.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

TEST(ScriptMaterial, MakesReadsAndComparesTiers)
{
    // With seven tiers the valid numbers are 0 to 6, so 7 and -1 are the nearest ones outside.
    // Every read of color makes a new object, so two reads are not equal in Lua and changing alpha
    // on one does not reach the material.
    expectCases({
        {"return Material().value", "number 0"},
        {"return Material().name", "string Iron"},
        {"return Material:new(4).value", "number 4"},
        {"return Material(6).name", "string Vantrel"},
        {"return tostring(Material(2)) == Material(2).name", "boolean true"},
        {"return Material(2).strengthFactor", "number 2.25"},
        {"return Material(0).costFactor", "number 1"},
        {"return Material(1) < Material(2)", "boolean true"},
        {"return Material(2) < Material(1)", "boolean false"},
        {"return Material(3) == Material(3)", "boolean true"},
        {"return Material(3) == Material(4)", "boolean false"},
        {"return Material(MaterialType.Dizovo).value", "number 4"},
        {"return MaterialType.Iron", "number 0"},
        {"return MaterialType.Divaroz", "number 5"},
        {"return MaterialType.Vantrel", "number 6"},
        {"return NumMaterials()", "number 7"},
        {"return IsValidMaterial(6)", "number 1"},
        {"return IsValidMaterial(0)", "number 1"},
        {"return IsValidMaterial(7)", "number 0"},
        {"return IsValidMaterial(-1)", "number 0"},
        {"local m = Material(1) return m.color ~= m.color", "boolean true"},
        {"local m = Material(1) local c = m.color c.alpha = 0 return m.color.alpha", "number 1"},
        {"return Material().__vantreltype", "string Material"},
    });
}

TEST(ScriptMaterial, ReadsTheTierTables)
{
    for (const Material& material : Material::all())
    {
        const std::string make = "return Material(" + std::to_string(material.tier) + ")";
        std::ostringstream color, blockColor, density;
        color << "userdata " << material.getColor();
        blockColor << "userdata " << material.getBlockColor();
        // Lua writes a number with up to 14 significant digits by default. The expected text needs
        // the same precision or the longer densities would differ.
        density.precision(14);
        density << "number " << material.density();
        SCOPED_TRACE(make);
        EXPECT_EQ(resultOf(make + ".color"), color.str());
        EXPECT_EQ(resultOf(make + ".blockColor"), blockColor.str());
        EXPECT_EQ(resultOf(make + ".density"), density.str());
        EXPECT_EQ(resultOf(make + ".name"), "string " + material.getName());
    }
}

TEST(ScriptMaterial, TakesOnlyValidTiers)
{
    // Assigning 7 or -1 raises no error and keeps tier 2, whereas a write to name, which follows
    // from the tier, is refused.
    expectCases({
        {"local m = Material(2) m.value = 7 return m.value", "number 2"},
        {"local m = Material(2) m.value = -1 return m.value", "number 2"},
        {"local m = Material(2) m.value = 6 return m.name", "string Vantrel"},
        {"return IsValidMaterial()", "", "not enough arguments, expected a value of type 'int' at stack position 1"},
        {"local m = Material() m.value = nil return m.value", "number 0"},
        {"local m = Material() m.name = 'x'", "", "property not found or not writable: Material.name"},
        {"return Material().foo", "", "property not found or not readable: Material.foo"},
        {"return Material(1) < 1", "", "invalid type 'number' at stack position 2, expected 'Material'"},
        {"return MaterialType.Gold", "", "Enum value doesn't exist: MaterialType.Gold"},
    });

    // The refused tier is written as the signed number it was.
    const ConstructionCase constructions[] = {
        {"Material(-1)", "Invalid material type: -1"},
        {"Material(7)", "Invalid material type: 7"},
    };
    for (const ConstructionCase& c : constructions)
        expectConstructionFailure(c, "Material", CommonScriptAPI::shared());
}

TEST(ScriptMaterial, StoresTheOneByteForm)
{
    DataStream stream;
    ScriptMaterial(Material(5)).serialize(stream);
    EXPECT_EQ(bytesOf(stream), (std::vector<uint8_t>{0x05}));

    // Starts at tier 0, so the 5 checked below can come only from the stream. Reading it back from
    // the same stream relies on bytesOf leaving the byte unread.
    ScriptMaterial read;
    read.deserialize(stream);
    EXPECT_EQ(read.tier, 5);
}

/*
 * Checks how an armed object looks to Lua, with rows of small scripts and the values or error
 * messages they have to give. expectArmedCases puts a test's setup in front of each row, so a row
 * builds its own object `a` and depends on no other row. The joined code then goes through
 * expectCase into the API of armedTestAPI(). The last test calls resultOf itself, because it also
 * compares counters kept on the C++ side.
 */
#include "ScriptApiTesting.h"
#include "TestArmedObject.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

// An armed object `a` with two one-shot weapons, fire delays 0.5 and 0.25.
const std::string twoWeapons = "local a = TestArmedObject() local w = Weapon() "
                               "w.fireDelay = 0.5 a:addWeapon(w) w.fireDelay = 0.25 a:addWeapon(w) ";

// The setup is joined to the row without a separator, so it has to end where a new statement can
// begin. Both land in one chunk, which keeps the setup's locals visible to the row.
void expectArmedCases(std::initializer_list<LuaCase> cases, const std::string& setup = "")
{
    for (const LuaCase& c : cases)
    {
        // LuaCase holds bare char pointers, so the joined text needs a named string that lives
        // until expectCase returns.
        const std::string code = setup + c.code;
        expectCase({code.c_str(), c.result, c.error}, armedTestAPI());
    }
}

} // namespace

// Without weapons the material value reads 0 but the rarity value reads -1. The empty name is
// expected as "string " with its trailing space, since resultOf puts a space between type and
// text. The getters return their items as separate values, so select('#', ...) gives 0 for an
// empty list, where an empty table would count as 1.
TEST(ScriptArmedObject, ReadsAnEmptyWeaponList)
{
    expectArmedCases(
        {
            {"return a.numWeapons", "number 0"},
            {"return a.damage", "number 0"},
            {"return a.hullDamageMultiplicator", "number 0"},
            {"return a.weaponName", "string "},
            {"return a.weaponShots", "number 0"},
            {"return a.reach", "number 0"},
            {"return a.material.value", "number 0"},
            {"return a.rarity.value", "number -1"},
            {"return a.armed", "number 0"},
            {"return a.fireRate", "number 0"},
            {"return a.shotSpeed", "number 0"},
            {"return a.miningEfficiency", "number 0"},
            {"return select('#', a:getWeapons())", "number 0"},
            {"return select('#', a:getDescriptions())", "number 0"},
        },
        "local a = TestArmedObject() ");
}

// The weapons of the setup fire 1 / 0.5 = 2 and 1 / 0.25 = 4 times a second, 6 together. With
// simultaneousShooting set, fireRate falls to 2, the rate of the weapon with delay 0.5.
TEST(ScriptArmedObject, ComputesRatesOverTheWeapons)
{
    // Rows that add w without a new delay add a third weapon with the delay set last, 0.25. So dps
    // is 5 damage * 2 shots * 4 salvos a second = 40, and hull repair is 3 * 4 = 12. The forces
    // are plain sums without the rate: two weapons with 2 and 3 give 4 + 6 = 10.
    expectArmedCases(
        {
            {"return a.numWeapons", "number 2"},
            {"return a.totalFireRate", "number 6"},
            {"return a.shotsPerSecond", "number 6"},
            {"return a.fireRate", "number 6"},
            {"a.simultaneousShooting = 1 return a.fireRate", "number 2"},
            {"a.simultaneousShooting = true return a.simultaneousShooting", "number 1"},
            // Each read asks the component again.
            {"local before = a.totalFireRate a:clearWeapons() return before + a.totalFireRate", "number 6"},
            {"w.damage = 5 w.shotsPerSalvo = 2 a:addWeapon(w) return a.dps", "number 40"},
            {"w.hullRepair = 3 a:addWeapon(w) return a.hullRepairPerSecond", "number 12"},
            {"w.shieldRepair = 1 a:addWeapon(w) return a.shieldRepairPerSecond", "number 4"},
            {"w.selfForce = 2 w.otherForce = 3 a:addWeapon(w) a:addWeapon(w) return a.selfForce + a.otherForce",
             "number 10"},
            // Weighted by shots per second: efficiency 1 at 2 shots a second, 0 at 2 and at 4.
            {"w.fireDelay = 0.5 w.miningEfficiency = 1 a:addWeapon(w) return a.miningEfficiency", "number 0.25"},
        },
        twoWeapons);
}

// Name, prefix, icon and damage come from w, the weapon added first. Reach and material take the
// highest value, 300 over 100 and 5 over 2, although v was added second.
TEST(ScriptArmedObject, ReadsTheFirstWeaponAndTheHighestValues)
{
    // The shot speed is the mean of 10 and 20. An appearance of -1 keeps v out of
    // numWeaponsWithAppearance. Both armed and unarmed read 1, as w is given damage and v is not;
    // joining the two numbers gives the string 11.
    expectArmedCases(
        {
            {"return a.damage", "number 10"},
            {"return a.hullDamageMultiplicator", "number 2"},
            {"return a.shieldDamageMultiplicator", "number 1"},
            {"return a.weaponShots", "number 3"},
            {"return a.weaponName", "string Gun"},
            {"return a.weaponPrefix", "string Heavy"},
            {"return a.weaponIcon", "string icon.png"},
            {"return a.continuous", "number 1"},
            {"return a.shieldPenetration", "number 0.5"},
            {"return a.reach", "number 300"},
            {"return a.material.value", "number 5"},
            {"return a.rarity.value", "number 3"},
            {"return a.numWeaponsWithAppearance", "number 1"},
            {"return a.armed .. a.unarmed", "string 11"},
            {"return a.seeker", "number 0"}, // no projectile of a script's weapon has a target
            {"return a.shotSpeed", "number 15"},
        },
        "local a = TestArmedObject() local w = Weapon() "
        "w.damage = 10 w.hullDamageMultiplicator = 2 w.shotsPerSalvo = 3 w.name = 'Gun' w.prefix = 'Heavy' "
        "w.icon = 'icon.png' w.continuous = 1 w.shieldPenetration = 0.5 w.reach = 100 w.material = Material(2) "
        "w.rarity = Rarity(3) w.projectileVelocity = 10 a:addWeapon(w) "
        "local v = Weapon() v.reach = 300 v.material = Material(5) v.appearance = -1 v.projectileVelocity = 20 "
        "a:addWeapon(v) ");
}

// The 6 shots a second of the setup drive these numbers. Heat grows by heatPerShot * 6 less the
// cooling rate, so 0.5 * 6 - 1 = 2 a second fills a maximum of 10 in 5 seconds. If cooling keeps
// up, 3 against 3, the time is infinite.
TEST(ScriptArmedObject, ComputesTheHeatModel)
{
    // Type 1 pays 2 * 6 = 12 energy a second; for type 2 the increase is what the cooling rate
    // leaves over, 12 - 3 = 9. Writes convert loosely: 'x' reads back as 0 and 2.9 is cut to 2.
    // The beam row declares a new w, which hides the one of the setup.
    expectArmedCases(
        {
            {"a.coolingType = 1 a.heatPerShot = 2 return a.coolingTime", "number 0"},
            {"a.coolingType = 1 a.heatPerShot = 2 return a.timeUntilOverheated", "number inf"},
            {"a.coolingType = 1 a.heatPerShot = 2 return a.energyPerSecond", "number 12"},
            {"a.coolingType = 2 a.heatPerShot = 2 a.coolingRate = 3 return a.energyIncreasePerSecond", "number 9"},
            // Every cooling type but 0 pays with energy.
            {"a.coolingType = 5 a.heatPerShot = 2 return a.energyPerSecond", "number 12"},
            {"a.coolingType = 0 a.heatPerShot = 0.5 a.coolingRate = 3 return a.timeUntilOverheated", "number inf"},
            {"a.heatPerShot = 0.5 a.coolingRate = 1 a.maxHeat = 10 return a.timeUntilOverheated", "number 5"},
            {"a.coolingRate = 4 a.maxHeat = 10 return a.coolingTime", "number 2.5"},
            {"a.heatPerShot = 2 return a.energyPerSecond + a.energyIncreasePerSecond", "number 0"},
            {"a.heatPerShot = 0.5 return a.scaledHeatLoad", "number 500000"},
            {"return a.heat .. a.overheated", "string 00"},
            {"a.flavorText = 'Hot' return a.flavorText", "string Hot"},
            {"a.maxHeat = 'x' return a.maxHeat", "number 0"},
            {"a.coolingType = 2.9 return a.coolingType", "number 2"},
            {"local w = Weapon() w:setBeam() a:addWeapon(w) return a.shotSpeed", "number inf"},
        },
        twoWeapons);
}

// Changing a weapon that came from getWeapons, or one already passed to addWeapon, leaves the
// object's damage at 3. A script has to add the changed weapon again, and it then comes second
// from getWeapons.
TEST(ScriptArmedObject, HandsOutAndTakesCopiesOfWeapons)
{
    // Nil, numbers, strings, booleans and userdata of another type are passed over without an
    // error, so the count stays 1. The messages say position 2 because the colon call puts `a` at
    // position 1.
    expectArmedCases(
        {
            {"local got = a:getWeapons() got.damage = 7 return a.damage", "number 3"},
            {"local got = a:getWeapons() got.damage = 7 a:addWeapon(got) return select(2, a:getWeapons()).damage",
             "number 7"},
            {"w.damage = 9 return a.damage", "number 3"},
            {"a:addWeapon(w) a:clearWeapons() return a.numWeapons", "number 0"},
            {"a:addWeapon() a:addWeapon(nil) a:addWeapon(5) a:addWeapon('x') a:addWeapon(true) "
             "a:addWeapon(Material(1)) return a.numWeapons",
             "number 1"},
            {"a:addWeapon({})", "", "invalid type 'table' at stack position 2"},
            {"a:addWeapon(print)", "", "invalid type 'function' at stack position 2"},
            {"a:addWeapon(coroutine.create(print))", "", "invalid type 'thread' at stack position 2"},
        },
        "local a = TestArmedObject() local w = Weapon() w.damage = 3 a:addWeapon(w) ");
}

// A number passes where a string is expected, while a missing argument and a table each fail with
// a message of their own.
TEST(ScriptArmedObject, KeepsDescriptions)
{
    expectArmedCases(
        {
            {"a:addDescription('Fast') a:addDescription(5) return table.concat({a:getDescriptions()}, ',')",
             "string Fast,5"},
            {"a:addDescription('Fast') a:clearDescriptions() return select('#', a:getDescriptions())", "number 0"},
            {"a:addDescription()", "", "not enough arguments, expected a value of type 'string' at stack position 2"},
            {"a:addDescription({})", "", "invalid type 'table' at stack position 2, expected string"},
        },
        "local a = TestArmedObject() ");
}

// dps and heat can be read, yet assigning to them fails. The value of an assignment sits at stack
// position 3, after the object and the key.
TEST(ScriptArmedObject, RefusesKeysInTheDerivedTypesName)
{
    expectArmedCases(
        {
            {"return a.foo", "", "property not found or not readable: TestArmedObject.foo"},
            {"a.dps = 1", "", "property not found or not writable: TestArmedObject.dps"},
            {"a.heat = 1", "", "property not found or not writable: TestArmedObject.heat"},
            {"a.firing = 'x'", "", "invalid type 'string' at stack position 3, expected boolean"},
            {"return type(a.getWeapons)", "string function"},
        },
        "local a = TestArmedObject() ");
}

TEST(ScriptArmedObject, TellsTheFireReceiversOfChangesOnly)
{
    // The counter is shared, so earlier starts and stops may already be in it; the test compares
    // differences. Holding it by reference lets the later reads see the new counts.
    const FireCounter& counter = TestArmedObject::fireCounter();
    const int starts = counter.starts;
    const int stops = counter.stops;
    // Four writes make two changes: the second 1 repeats the state, and nil after 0 means false
    // again. The flag reads back as the numbers 1 and 0, joined to "10".
    EXPECT_EQ(resultOf("local a = TestArmedObject() a.firing = 1 a.firing = 1 local on = a.firing "
                       "a.firing = 0 a.firing = nil return on .. a.firing",
                       armedTestAPI()),
              "string 10");
    EXPECT_EQ(counter.starts - starts, 1);
    EXPECT_EQ(counter.stops - stops, 1);
}

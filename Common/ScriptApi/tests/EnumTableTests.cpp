/*
 * Compares the enum tables that game scripts see from Lua with lists of keys and values held here.
 * Both tests share one list, built on first use: the first generates a Lua chunk per table that
 * checks each key's value and then tries names that must be refused, the second checks iteration,
 * assignment and odd keys. The ComponentType keys are computed from the component names instead of
 * being written out. Lookups cover listed keys only, so a new enum key is tested once it is added
 * here.
 */
#include "ScriptApiTesting.h"

#include "Components/ComponentType.h"
#include "Utilities/StringHash.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

// One enum table as a script sees it: the global's name, the keys that must resolve and the names
// that must raise an error. Several keys may carry one value, as None and Crewman both do with 0,
// but a key listed twice fails the hash check.
struct EnumTableCase
{
    const char* name;
    std::vector<std::pair<std::string, int>> keys;
    std::vector<const char*> refusedKeys;
};

// The ComponentType keys: the name of every component type id but two.
std::vector<std::pair<std::string, int>> componentTypeKeyList()
{
    std::vector<std::pair<std::string, int>> keys;
    // An id whose name comes back empty is skipped, so the scan can run across gaps. The upper
    // bound is inclusive, and an id beyond it would not enter the list.
    for (int id = 0; id <= 30005; ++id)
    {
        const std::string name = cp::componentName(id);
        // These two have component names but are no enum keys. The ComponentType row lists them as
        // refused, so leaving them out is tested as well.
        if (!name.empty() && name != "RecoilApplyer" && name != "PlayerNotifier")
            keys.emplace_back(name, id);
    }
    return keys;
}

// Every enum table of the game scripts with all its keys.
const std::vector<EnumTableCase>& enumTableCases()
{
    // clang-format off
    static const std::vector<EnumTableCase> tables = {
        {"RarityType",
         {{"Petty", -1}, {"Common", 0}, {"Uncommon", 1}, {"Rare", 2}, {"Exceptional", 3}, {"Exotic", 4},
          {"Legendary", 5}},
         {"Mythic", "petty"}},
        {"MaterialType",
         {{"Iron", 0}, {"Titanium", 1}, {"Devoriv", 2}, {"Doredir", 3}, {"Dizovo", 4}, {"Divaroz", 5}, {"Vantrel", 6}},
         {"Gold"}},
        {"EntityType",
         {{"None", 0}, {"Ship", 1}, {"Drone", 2}, {"Station", 3}, {"Turret", 4}, {"Asteroid", 5}, {"Wreckage", 6},
          {"Anomaly", 7}, {"Loot", 8}, {"WormHole", 9}, {"Fighter", 10}, {"Unknown", 100}, {"Other", 200}},
         {"Planet"}},
        {"WeaponType",
         {{"ChainGun", 0}, {"Laser", 1}, {"MiningLaser", 2}, {"PlasmaGun", 3}, {"RocketLauncher", 4}, {"Cannon", 5},
          {"RailGun", 6}, {"RepairBeam", 7}, {"Bolter", 8}, {"LightningGun", 9}, {"ForceGun", 10}},
         {"TeslaGun"}},
        // Profession 0 answers to both of its names; 13 is one past the last profession.
        {"CrewProfessionType",
         {{"None", 0}, {"Crewman", 0}, {"Engine", 1}, {"Gunner", 2}, {"Miner", 3}, {"Mechanic", 4}, {"Pilot", 5},
          {"Security", 6}, {"Boarder", 7}, {"Sergeant", 8}, {"Lieutenant", 9}, {"Commander", 10}, {"General", 11},
          {"Captain", 12}, {"Number", 13}},
         {"Engineer"}},
        {"StatsBonuses",
         {{"RadarReach", 0}, {"SecondaryRadarReach", 1}, {"Scanner", 2}, {"HyperspaceReach", 3},
          {"HyperspaceCooldown", 4}, {"HyperspaceChargeEnergy", 5}, {"ShieldDurability", 6}, {"ShieldRecharge", 7},
          {"Velocity", 8}, {"Acceleration", 9}, {"GeneratedEnergy", 10}, {"EnergyCapacity", 11},
          {"BatteryRecharge", 12}, {"ArbitraryTurrets", 13}, {"UnarmedTurrets", 14}, {"ArmedTurrets", 15},
          {"CargoHold", 16}, {"CrewPayment", 17}, {"Engineers", 18}, {"Mechanics", 19}, {"Gunners", 20},
          {"Miners", 21}, {"Pilots", 22}},
         {"Cargo"}},
        // Ten ids with two names each; framework, dock, integrity field and the holograms have none.
        {"BlockType",
         {{"Hull", 1}, {"BlankHull", 2}, {"Engine", 3}, {"Stone", 4}, {"CargoBay", 5}, {"Quarters", 6},
          {"CrewQuarters", 6}, {"Thruster", 7}, {"Armor", 8}, {"Hangar", 10}, {"ShieldGenerator", 50},
          {"EnergyContainer", 51}, {"Generator", 52}, {"ComputerCore", 54}, {"SolarPanel", 60}, {"Light", 61},
          {"EdgeHull", 100}, {"Edge", 100}, {"CornerHull", 101}, {"Corner1", 101}, {"CornerHull2", 102},
          {"Corner2", 102}, {"CornerHull3", 103}, {"Corner3", 103},
          {"EdgeArmor", 104}, {"CornerArmor", 105}, {"CornerArmor1", 105}, {"CornerArmor2", 106},
          {"CornerArmor3", 107},
          {"Glow", 150}, {"GlowEdge", 151}, {"GlowCorner", 152}, {"GlowCorner1", 152}, {"GlowCorner2", 153},
          {"GlowCorner3", 154},
          {"Glass", 170}, {"GlassEdge", 171}, {"GlassCorner", 172}, {"GlassCorner1", 172}, {"GlassCorner2", 173},
          {"GlassCorner3", 174},
          {"Reflector", 180}, {"ReflectorEdge", 181}, {"ReflectorCorner", 182}, {"ReflectorCorner1", 182},
          {"ReflectorCorner2", 183}, {"ReflectorCorner3", 184},
          {"StoneEdge", 185}, {"StoneCorner", 186}, {"StoneCorner1", 186}, {"StoneCorner2", 187},
          {"StoneCorner3", 188}},
         {"Framework", "Dock", "IntegrityFieldGenerator", "Hologram", "HologramEdge", "HologramCorner"}},
        {"ComponentType", componentTypeKeyList(), {"RecoilApplyer", "PlayerNotifier"}},
        {"InventoryItemType", {{"Turret", 0}, {"TurretTemplate", 1}, {"SystemUpgrade", 2}}, {"Weapon"}},
    };
    // clang-format on
    return tables;
}

} // namespace

TEST(EnumTables, EveryKeyReadsItsValue)
{
    const std::vector<EnumTableCase>& tables = enumTableCases();
    // This has to be an assertion: the next lines index up to 7, which would read past the end of
    // a shorter vector.
    ASSERT_EQ(tables.size(), 9u);
    EXPECT_EQ(tables[5].keys.size(), 23u); // StatsBonuses
    EXPECT_EQ(tables[6].keys.size(), 52u); // BlockType: 42 ids
    // These keys are computed, so a name that went missing from componentName would simply shrink
    // the test. The fixed count turns that into a failure.
    EXPECT_EQ(tables[7].keys.size(), 85u); // ComponentType
    for (const EnumTableCase& table : tables)
    {
        SCOPED_TRACE(table.name);
        // Starts empty for each table, since two tables may share a key, as EntityType and
        // CrewProfessionType do with None.
        std::set<uint32_t> hashes;
        std::string code = "local wrong = {}\n";
        for (const auto& [key, value] : table.keys)
        {
            EXPECT_TRUE(hashes.insert(stringHash(key.c_str())).second) << key << " shares its hash";
            // For the first key of RarityType this appends: if RarityType.Petty ~= -1 then
            // wrong[#wrong + 1] = 'Petty' end. Mismatches are gathered instead of raised, so one
            // run can name several wrong keys.
            code += std::string("if ") + table.name + "." + key + " ~= " + std::to_string(value) +
                    " then wrong[#wrong + 1] = '" + key + "' end\n";
        }
        code += "return table.concat(wrong, ',')";
        // Without a mismatch the concatenation is empty, which leaves just the type name and the
        // space.
        EXPECT_EQ(resultOf(code), "string ");
        // Each refused name needs a case of its own, because the error ends the chunk. The c_str
        // pointers refer to temporaries that live until the call has returned.
        for (const char* key : table.refusedKeys)
            expectCase({(std::string("return ") + table.name + "." + key).c_str(), "",
                        (std::string("Enum value doesn't exist: ") + table.name + "." + key).c_str()});
    }
}

TEST(EnumTables, ShareTheBehaviourOfTheirTables)
{
    for (const EnumTableCase& table : enumTableCases())
    {
        SCOPED_TRACE(table.name);
        const std::string name = table.name;
        // front needs a non-empty key list. For RarityType it gives Petty, whose reading changes
        // from -1 to the text own after the assignment below.
        const std::string firstKey = table.keys.front().first;
        const std::string refused = "Enum value doesn't exist: " + name + ".";
        // The keys are not stored in the table; a script's own field is, and
        // reads back instead of the key's value.
        expectCase({("local n = 0 for _ in pairs(" + name + ") do n = n + 1 end return n").c_str(), "number 0"});
        expectCase({(name + "." + firstKey + " = 'own' return " + name + "." + firstKey).c_str(), "string own"});
        // The error's first line ends with the key as text: the number 1 as "1",
        // the empty key as nothing.
        expectCase({("return " + name + "[1]").c_str(), "", (refused + "1").c_str()});
        expectCase({("return " + name + "['']").c_str(), "", refused.c_str()});
    }
}

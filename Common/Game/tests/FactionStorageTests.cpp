/*
 * Checks how a faction is saved into the tables of a database and loaded back, directly and
 * through a file on disk. A probe subclass opens up the appearance fields and supplies a script
 * API; helpers fill it with non-default values or create empty tables for hand-made rows. Loading
 * into an already filled faction shows which values a load replaces, which it resets to defaults
 * and which it leaves alone. The last tests cover broken tables and stored scripts.
 */
#include "Game/Faction.h"

#include "Game/Inventory/Inventory.h"
#include "Game/InventoryTurret.h"
#include "Persistence/DataBase.h"
#include "Persistence/tests/StreamTesting.h"
#include "Scripting/DefaultScriptAPI.h"
#include "Utilities/tests/TemporaryFolder.h"
#include "Utilities/tests/WorkingFolder.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// A faction whose appearance a test may set, and which can run scripts.
class FactionStorageProbe : public Faction
{
public:
    // Scripts are cleared here because this body runs while api is still alive. The member is
    // destroyed before the Faction base, so leaving the work to the base destructor would be too
    // late.
    ~FactionStorageProbe() override { clearScripts(); }

    // A plain Faction throws "not implemented" here, which is why script tests need the probe.
    ScriptAPI& getScriptAPI() override { return api; }

    using Faction::blockShape;
    using Faction::color1;
    using Faction::color2;
    using Faction::color3;
    using Faction::shipRings;
    using Faction::shipSpikes;
    using Faction::stationDisks;
    using Faction::stationRings;
    using Faction::stationSpikes;

    DefaultScriptAPI api;
};

// Shared by the skeleton helper and the test that leaves out one table at a time, so a table added
// to the list is covered by both.
const std::vector<std::string>& factionStorageTableNames()
{
    static const std::vector<std::string> names = {"faction",        "relations", "ship_styles",
                                                   "station_styles", "scripts",   "values"};
    return names;
}

// The tables a faction needs, empty, but for the one skipped.
void writeFactionStorageSkeleton(DataBase& database, const std::string& skipped = "")
{
    for (const std::string& name : factionStorageTableNames())
        if (name != skipped)
            database.createTable(name);
}

// Colours are not compared, because their default depends on the way there: a new faction stores
// 0xFF000000, while a missing colour column reads as 0xFFFFFFFF.
void expectFactionStorageDefaults(const Faction& faction)
{
    EXPECT_EQ(faction.getIndex(), 0);
    EXPECT_EQ(faction.getName(), "");
    EXPECT_EQ(faction.getHomeSectorCoordinates(), Coordinates());
    EXPECT_EQ(faction.getBlockShape(), glm::vec3(0.0f));
    EXPECT_FALSE(faction.getStationSpikes() || faction.getStationDisks() || faction.getStationRings() ||
                 faction.getShipSpikes() || faction.getShipRings());
}

// A faction with every stored field away from its default.
void fillStoredFaction(FactionStorageProbe& faction)
{
    faction.setIndex(12);
    // The "%s" in this name and in a style name below would come back changed if stored text were
    // ever used as a format string.
    faction.setName("Orsk %s Union");
    faction.setHomeSectorCoordinates(Coordinates(-499, 320));
    // Styles first: the first one draws the appearance.
    faction.createShipStyle("Hunter");
    faction.createShipStyle("%s");
    faction.createStationStyle("Dock");
    // These fractions are exact in binary, so the test can compare them with plain equality after
    // a round trip.
    faction.blockShape = glm::vec3(1.5f, 2.0f, 0.25f);
    faction.color1 = Color(0xFF102030u);
    faction.color2 = Color(0x80405060u);
    faction.color3 = Color(0x00708090u);
    // The flags alternate between on and off, so a value landing in the neighbouring field shows
    // up.
    faction.stationSpikes = true;
    faction.stationDisks = false;
    faction.stationRings = true;
    faction.shipSpikes = false;
    faction.shipRings = true;
    // The higher index is set first, so the ascending order checked in the stored rows cannot come
    // from the order of insertion. The level -70000 does not fit in 16 bits.
    faction.setRelation(2, 5000);
    faction.setRelation(-3, -70000);
    InventoryTurret turret;
    turret.size = 2.5f;
    // Places two of the turret at inventory index 3, so both the position and the amount have to
    // survive.
    faction.getInventory()->addAt(turret, 3, 2);
}

} // namespace

TEST(FactionStorage, NewFactionLoadsItsDefaultsIntoAnother)
{
    Faction saved;
    DataBase database;
    saved.save(database);
    EXPECT_EQ(database.getTable("faction")->getRowCount(), 1u);

    FactionStorageProbe loaded;
    // The target is filled beforehand: a field that load forgot would still show its old value
    // instead of the default.
    fillStoredFaction(loaded);
    loaded.load(database);
    expectFactionStorageDefaults(loaded);
    for (const Color& color : {loaded.getColor1(), loaded.getColor2(), loaded.getColor3()})
        EXPECT_EQ(color.toInt(), 0xFF000000u);
    EXPECT_TRUE(loaded.getRelations().empty());
    EXPECT_TRUE(loaded.getShipStyles().empty());
    EXPECT_TRUE(loaded.getStationStyles().empty());
    EXPECT_TRUE(loaded.getScriptPaths().empty());
    EXPECT_TRUE(loaded.getInventory()->empty());
}

TEST(FactionStorage, EveryFieldComesBackThroughAChunkFile)
{
    FactionStorageProbe saved;
    fillStoredFaction(saved);
    DataBase database;
    saved.save(database);
    const TemporaryFolder folder;
    database.save(folder / "faction.db");
    DataBase reread;
    // A result of 0 means the file was read; the test stops here otherwise, as the comparisons
    // below would say nothing.
    ASSERT_EQ(reread.load(folder / "faction.db"), 0);

    Faction loaded;
    loaded.load(reread);
    EXPECT_EQ(loaded.getIndex(), 12);
    EXPECT_EQ(loaded.getName(), "Orsk %s Union");
    EXPECT_EQ(loaded.getHomeSectorCoordinates(), Coordinates(-499, 320));
    EXPECT_EQ(loaded.getBlockShape(), glm::vec3(1.5f, 2.0f, 0.25f));
    EXPECT_EQ(loaded.getColor1().toInt(), 0xFF102030u);
    EXPECT_EQ(loaded.getColor2().toInt(), 0x80405060u);
    EXPECT_EQ(loaded.getColor3().toInt(), 0x00708090u);
    EXPECT_TRUE(loaded.getStationSpikes());
    EXPECT_FALSE(loaded.getStationDisks());
    EXPECT_TRUE(loaded.getStationRings());
    EXPECT_FALSE(loaded.getShipSpikes());
    EXPECT_TRUE(loaded.getShipRings());
    EXPECT_EQ(loaded.getRelation(2), 5000);
    EXPECT_EQ(loaded.getRelation(-3), -70000);
    EXPECT_EQ(loaded.getRelations(), saved.getRelations());
    EXPECT_EQ(loaded.getShipStyles(), saved.getShipStyles());
    EXPECT_EQ(loaded.getStationStyles(), saved.getStationStyles());
    // Names come back in byte order, and '%' sorts before 'H', although "Hunter" was created
    // first.
    EXPECT_EQ(loaded.getShipStyleNames(), (std::vector<std::string>{"%s", "Hunter"}));
    // Each style has a table of its own, named by "ship_" or "station_" and the style name, here
    // taken over unescaped.
    ASSERT_NE(reread.findTable("ship_%s"), nullptr);
    EXPECT_NE(reread.findTable("station_Dock"), nullptr);
    ASSERT_EQ(loaded.getInventory()->amount(3), 2u);
    // The two inventories hold separate objects, so the items are compared by content rather than
    // by pointer.
    EXPECT_TRUE(loaded.getInventory()->find(3)->equals(*saved.getInventory()->find(3)));

    // Relations are written in ascending index.
    DataTable& relations = *database.getTable("relations");
    EXPECT_EQ(relations.getRow(0).get<int>("faction", 0), -3);
    EXPECT_EQ(relations.getRow(1).get<int>("faction", 0), 2);
    EXPECT_EQ(relations.getRow(1).get<int>("relation", 0), 5000);
}

TEST(FactionStorage, MissingColumnsGiveTheirDefaults)
{
    DataBase database;
    writeFactionStorageSkeleton(database);
    database.getTable("faction")->newRow().set<int>("index", 4);
    // This row has no "faction" column. The index then falls back to -1, and the relation is kept
    // under it instead of being dropped.
    database.getTable("relations")->newRow().set<int>("relation", 300);

    FactionStorageProbe loaded;
    fillStoredFaction(loaded);
    loaded.load(database);
    EXPECT_EQ(loaded.getIndex(), 4);
    EXPECT_EQ(loaded.getName(), "");
    for (const Color& color : {loaded.getColor1(), loaded.getColor2(), loaded.getColor3()})
        EXPECT_EQ(color.toInt(), 0xFFFFFFFFu);
    EXPECT_EQ(loaded.getHomeSectorCoordinates(), Coordinates());
    EXPECT_EQ(loaded.getBlockShape(), glm::vec3(0.0f));
    EXPECT_EQ(loaded.getRelations(), (std::map<int, Relation>{{-1, Relation(-1, 300)}}));
    EXPECT_TRUE(loaded.getShipStyles().empty());
    // The inventory has no tables here: it is emptied.
    EXPECT_TRUE(loaded.getInventory()->empty());

    DataBase levelless;
    writeFactionStorageSkeleton(levelless);
    // The opposite gap: the index is there but the level is missing, which reads as 0.
    levelless.getTable("relations")->newRow().set<int>("faction", 6);
    loaded.load(levelless);
    EXPECT_EQ(loaded.getRelations(), (std::map<int, Relation>{{6, Relation(6, 0)}}));
}

// Without a row there is nothing to read identity or appearance from, so load leaves both as they
// were. This differs from a row with missing columns, where each gap is filled with a default.
TEST(FactionStorage, FactionTableWithoutRowsKeepsIdentityAndAppearance)
{
    DataBase database;
    writeFactionStorageSkeleton(database);
    FactionStorageProbe loaded;
    fillStoredFaction(loaded);
    loaded.load(database);
    EXPECT_EQ(loaded.getIndex(), 12);
    EXPECT_EQ(loaded.getName(), "Orsk %s Union");
    EXPECT_EQ(loaded.getColor2().toInt(), 0x80405060u);
    EXPECT_TRUE(loaded.getShipRings());
    // The other tables are still read.
    EXPECT_TRUE(loaded.getRelations().empty());
    EXPECT_TRUE(loaded.getShipStyles().empty());
}

TEST(FactionStorage, StoredRelationsAreKeptAsTheyStand)
{
    DataBase database;
    writeFactionStorageSkeleton(database);
    database.getTable("faction")->newRow().set<int>("index", 5);
    // One row concerns the faction's own index 5, and index 8 appears twice. The later row wins,
    // so 8 ends at 40.
    for (const auto& [factionIndex, level] : {std::pair{5, -20}, std::pair{8, 250000}, std::pair{8, 40}})
    {
        const DataTable::Row row = database.getTable("relations")->newRow();
        row.set<int>("faction", factionIndex);
        row.set<int>("relation", level);
    }

    Faction loaded;
    loaded.load(database);
    EXPECT_EQ(loaded.getRelations(), (std::map<int, Relation>{{5, Relation(5, -20)}, {8, Relation(8, 40)}}));
    // The map holds the stored -20 for the own index, but getRelation answers the highest level
    // for it without looking at the entry.
    EXPECT_EQ(loaded.getRelation(5), Faction::highestRelation);
    EXPECT_EQ(loaded.getRelation(8), 40);

    // Levels are not clamped.
    database.getTable("relations")->getRow(2).set<int>("relation", 250000);
    loaded.load(database);
    EXPECT_EQ(loaded.getRelation(8), 250000);
}

TEST(FactionStorage, BadStoredDataFailsClearly)
{
    Faction saved;
    DataBase twice;
    saved.save(twice);
    // Saving creates its tables and does not reuse existing ones, so each save needs a database
    // without them.
    EXPECT_EQ(errorOf<std::runtime_error>([&] { saved.save(twice); }), "table faction exists already");

    for (const std::string& missing : factionStorageTableNames())
    {
        SCOPED_TRACE(missing);
        DataBase database;
        writeFactionStorageSkeleton(database, missing);
        Faction loaded;
        EXPECT_EQ(errorOf<std::runtime_error>([&] { loaded.load(database); }), "table " + missing + " doesn't exist");
    }

    DataBase styleless;
    writeFactionStorageSkeleton(styleless);
    // The style is listed, but the table ship_Gone that should hold its content is absent; load
    // reports this rather than skipping the style.
    styleless.getTable("ship_styles")->newRow().set<std::string>("name", "Gone");
    Faction loaded;
    EXPECT_EQ(errorOf<std::runtime_error>([&] { loaded.load(styleless); }), "table ship_Gone doesn't exist");

    DataBase mistyped;
    writeFactionStorageSkeleton(mistyped);
    // The index is stored as text, and reading it as an int throws instead of converting "4".
    mistyped.getTable("faction")->newRow().set<std::string>("index", "4");
    loaded.setName("kept");
    EXPECT_NE(errorOf<std::bad_cast>([&] { loaded.load(mistyped); }), "");
    // The table has no name column, so a load that got as far as the name would have cleared it.
    // The bad index stops load before that.
    EXPECT_EQ(loaded.getName(), "kept");
}

TEST(FactionStorage, ScriptsAndTheirValuesComeBackWhereAScriptApiExists)
{
    const WorkingFolder folder;
    // The path is relative, so the script is written inside a working folder made for the test.
    folder.write("data/scripts/factions/trader.lua", "function secure() return 3 end");
    FactionStorageProbe saved;
    saved.addScript("data/scripts/factions/trader.lua", 4);
    saved.setValue("mood", ScriptValue(std::string("calm")));
    DataBase database;
    saved.save(database);

    FactionStorageProbe scripted;
    scripted.load(database);
    EXPECT_EQ(scripted.getScriptPaths(), (std::map<int, std::string>{{4, "data/scripts/factions/trader.lua"}}));
    ASSERT_EQ(scripted.getValues().size(), 1u);
    EXPECT_EQ(scripted.getValues().count("mood"), 1u);

    Faction plain;
    plain.initializeScripts();
    // The database holds a script, and restoring it needs the script API that a plain Faction
    // refuses to give.
    EXPECT_EQ(errorOf<std::runtime_error>([&] { plain.load(database); }), "not implemented");

    // A stored path outside the script folder is refused.
    database.getTable("scripts")->getRow(0).set<std::string>("script_name", "data/scripts/../trader.lua");
    FactionStorageProbe refusing;
    EXPECT_NE(errorOf<std::invalid_argument>([&] { refusing.load(database); }).find("refused"), std::string::npos);
}

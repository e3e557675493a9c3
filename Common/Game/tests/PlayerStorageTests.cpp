/*
 * Checks how a player is written to the tables of a database and read back. One test takes the
 * full path through a file: save, database file, load into a second player. Others fill tables by
 * hand to show which tables are required, which defaults stand in for absent columns, and which
 * rows are skipped with a log line. Tables refer to each other by position or name: mail item rows
 * carry the index of their mail, and a ship's plan tables carry the name the ship is owned by.
 */
#include "Game/Player.h"

#include "Components/tests/PlanTesting.h"
#include "Game/InventoryTurret.h"
#include "Persistence/DataBase.h"
#include "Persistence/tests/StreamTesting.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// A player whose palette and amounts a test may set as stored data can hold
// them.
class PlayerStorageProbe : public Player
{
public:
    using Player::colors;
    using Player::ownedShips;
};

// Every table a player needs, empty, but for the one skipped; the known
// sectors as an empty list.
void writePlayerStorageSkeleton(DataBase& database, const std::string& skipped = "")
{
    for (const char* name : {"faction", "relations", "ship_styles", "station_styles", "scripts", "values", "player",
                             "owned_ships", "mails", "colors"})
        if (name != skipped)
            database.createTable(name);
    // The known sectors go through their own writer, which makes the table, so the name isn't in
    // the list above.
    if (skipped != "known_sectors")
        saveSectorViews({}, database, "known_sectors");
}

std::shared_ptr<InventoryTurret> playerStorageTurret(float size)
{
    auto turret = std::make_shared<InventoryTurret>();
    turret->size = size;
    return turret;
}

ShipInfo playerStorageShip(int blocks, float crewPayment)
{
    // The name stays empty because makeUniqueShipName fills it in when the ship is added.
    ShipInfo ship("", Coordinates(3, -4), crewPayment, chainPlan(blocks));
    ship.cargo = "20 Coal";
    ship.timeSincePayday = 12.5f;
    ship.entityType = 5;
    return ship;
}

// Two mails, the second carrying two turrets.
void addPlayerStorageMails(Player& player)
{
    Mail first;
    first.sender = "Port";
    first.receiver = "Ilse";
    first.header = "Docking fee";
    first.text = "Paid.";
    first.money = 40;
    first.resources = Resources{1, 2, 3};
    first.read = true;
    // Attached values have no place in the tables. The round trip below expects this list to come
    // back empty.
    first.attachedValues = {7};
    player.addMail(first);
    // This mail gets index 1, the number its item rows must carry. An index of 0 could be mistaken
    // for a default.
    Mail second;
    second.header = "Salvage";
    second.items = {playerStorageTurret(2.0f), playerStorageTurret(3.0f)};
    player.addMail(second);
}

} // namespace

TEST(PlayerStorage, EveryStoredFieldComesBackThroughAChunkFile)
{
    PlayerStorageProbe saved;
    saved.setIndex(2);
    saved.setName("Ilse");
    saved.setMoney(1234);
    saved.setResources(Resources{10, 0, 30, 0, 0, 0, 70});
    saved.setCurrentSector(Coordinates(7, -8));
    // Not part of the stored data: the loaded player answers false although this one is set to
    // true.
    saved.setInfiniteResources(true);
    saved.setRelation(9, -400);
    SectorView far(Coordinates(40, 2), 1, 2, 3, 4, 9);
    far.note = "wrecks";
    // The farther sector is added first, so the order checked after loading comes from the
    // coordinates and not from the order of adding.
    saved.setKnownSector(far);
    saved.setKnownSector(SectorView(Coordinates(-5, 1), 0, 0, 1, 0, 0));
    saved.makeUniqueShipName("Hawk", playerStorageShip(3, 90.0f));
    // A name that looks like a format directive must reach the table names letter by letter, as in
    // "ship_%s_plan".
    saved.makeUniqueShipName("%s", playerStorageShip(2, 0.0f));
    addPlayerStorageMails(saved);
    // Set directly because addColor would not take the first colour a second time. Loading has to
    // keep the duplicate and the order.
    saved.colors = {Color(0xFF0000FFu), Color(0x80FFFFFFu), Color(0xFF0000FFu)};

    DataBase database;
    saved.save(database);
    const TemporaryFolder folder;
    database.save(folder / "player.db");
    DataBase reread;
    // A result of 0 means the file was read. Without it the checks below would run on an empty
    // database.
    ASSERT_EQ(reread.load(folder / "player.db"), 0);
    Player loaded;
    loaded.load(reread);

    EXPECT_EQ(loaded.getIndex(), 2);
    EXPECT_EQ(loaded.getName(), "Ilse");
    EXPECT_EQ(loaded.getRelation(9), -400);
    EXPECT_FALSE(loaded.hasInfiniteResources());
    EXPECT_EQ(loaded.getMoney(), 1234);
    EXPECT_EQ(loaded.getResources().getAmounts(), (std::vector<int32_t>{10, 0, 30, 0, 0, 0, 70}));
    EXPECT_EQ(loaded.getCurrentSector(), Coordinates(7, -8));

    const std::vector<SectorView> sectors = loaded.getKnownSectors();
    ASSERT_EQ(sectors.size(), 2u);
    EXPECT_EQ(sectors[0].coordinates, Coordinates(-5, 1));
    EXPECT_EQ(sectors[1].coordinates, Coordinates(40, 2));
    EXPECT_EQ(sectors[1].note, "wrecks");
    EXPECT_EQ(sectors[1].numStations, 4);

    // Names come in key order, and the percent sign sorts before the letter H.
    EXPECT_EQ(loaded.getOwnedShipNames(), (std::vector<std::string>{"%s", "Hawk"}));
    ShipInfo hawk;
    ASSERT_TRUE(loaded.getShipInfo("Hawk", hawk));
    EXPECT_EQ(hawk.cargo, "20 Coal");
    EXPECT_EQ(hawk.coordinates, Coordinates(3, -4));
    EXPECT_EQ(hawk.timeSincePayday, 12.5f);
    EXPECT_EQ(hawk.crewPayment, 90.0f);
    EXPECT_EQ(hawk.entityType, 5);
    EXPECT_TRUE(hawk.plan->propertiesEqual(chainPlan(3)));
    EXPECT_EQ(loaded.getShipPlan("%s")->size(), 2u);
    EXPECT_NE(reread.findTable("ship_%s_plan"), nullptr);
    EXPECT_NE(reread.findTable("ship_%s_planmeta"), nullptr);

    const std::vector<Mail> mails = loaded.getMails();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].sender, "Port");
    EXPECT_EQ(mails[0].receiver, "Ilse");
    EXPECT_EQ(mails[0].header, "Docking fee");
    EXPECT_EQ(mails[0].text, "Paid.");
    EXPECT_EQ(mails[0].money, 40);
    EXPECT_TRUE(mails[0].read);
    // The three amounts given were filled up with zeros to seven.
    EXPECT_EQ(mails[0].resources.getAmounts(), (std::vector<int32_t>{1, 2, 3, 0, 0, 0, 0}));
    EXPECT_TRUE(mails[0].attachedValues.empty());
    // The first mail had no items, so items here would mean that rows were given to the wrong
    // mail.
    EXPECT_TRUE(mails[0].items.empty());
    ASSERT_EQ(mails[1].items.size(), 2u);
    EXPECT_TRUE(mails[1].items[0]->equals(*playerStorageTurret(2.0f)));
    EXPECT_TRUE(mails[1].items[1]->equals(*playerStorageTurret(3.0f)));

    EXPECT_EQ(loaded.getColors(), (std::vector<Color>{Color(0xFF0000FFu), Color(0x80FFFFFFu), Color(0xFF0000FFu)}));
}

TEST(PlayerStorage, MailItemsAreRowsNamingTheirMail)
{
    Player saved;
    addPlayerStorageMails(saved);
    DataBase database;
    saved.save(database);

    EXPECT_EQ(database.getTable("mails")->getRowCount(), 2u);
    DataTable& items = *database.getTable("mail_items");
    ASSERT_EQ(items.getRowCount(), 2u);
    for (uint32_t row = 0; row < 2; ++row)
    {
        SCOPED_TRACE(row);
        // The 0 handed to get is the fallback, so it can't pass for the stored index 1.
        EXPECT_EQ(items.getRow(row).get<unsigned int>("mail", 0), 1u);
        EXPECT_EQ(items.getRow(row).get<unsigned int>("type", 0), 0u);
    }
    DataTable& turrets = *database.getTable("mail_item_turret_templates");
    // The turrets lie under the keys 0 and 1, matching the row numbers of their items.
    EXPECT_EQ(turrets.findKeyRow(0), 0);
    EXPECT_EQ(turrets.findKeyRow(1), 1);
}

TEST(PlayerStorage, MailItemRowsThatNameNoMailAreSkipped)
{
    DataBase database;
    writePlayerStorageSkeleton(database);
    database.getTable("mails")->newRow().set<std::string>("header", "only");
    // One mail is loaded, so 0 is the sole valid index. The rows try an index well outside, the
    // first one past the end, and the highest unsigned value.
    for (uint32_t mail : {7u, 1u, 0xFFFFFFFFu})
        database.getOrCreateTable("mail_items")->newRow().set<unsigned int>("mail", mail);

    Player loaded;
    // The capture has to start before load and be collected before the next one starts, since
    // gtest allows one stdout capture at a time.
    testing::internal::CaptureStdout();
    loaded.load(database);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Player: skipping row 0 of table mail_items: mail 7 was not loaded"), std::string::npos) << log;
    EXPECT_NE(log.find("skipping row 1 of table mail_items: mail 1 was not loaded"), std::string::npos);
    EXPECT_NE(log.find("skipping row 2 of table mail_items: mail 4294967295 was not loaded"), std::string::npos);
    ASSERT_EQ(loaded.getNumMails(), 1);
    EXPECT_TRUE(loaded.getMails()[0].items.empty());

    // Without a "mail" column a row names no mail either.
    DataBase columnless;
    writePlayerStorageSkeleton(columnless);
    columnless.getTable("mails")->newRow().set<std::string>("header", "only");
    columnless.getOrCreateTable("mail_items")->newRow().set<unsigned int>("type", 0);
    testing::internal::CaptureStdout();
    loaded.load(columnless);
    // The logged number is what the reader uses for an absent cell. Falling back to 0 instead
    // would have handed the item to the first mail.
    EXPECT_NE(testing::internal::GetCapturedStdout().find("mail 4294967295 was not loaded"), std::string::npos);
    EXPECT_TRUE(loaded.getMails()[0].items.empty());
}

TEST(PlayerStorage, HandWrittenTablesLoadWithTheirDefaults)
{
    DataBase database;
    writePlayerStorageSkeleton(database);
    // Loading stores the negative amount as it is, while setMoney would have turned it into 0.
    database.getTable("player")->newRow().set<int>("money", -5);
    database.getTable("owned_ships")->newRow().set<std::string>("name", "Hawk");
    // Both plan tables exist without rows, which gives a plan of no blocks. An absent plan table
    // would be an error.
    database.createTable("ship_Hawk_plan", columnTypeId<int>);
    database.createTable("ship_Hawk_planmeta");
    database.getTable("mails")->newRow().set<int>("money", 9);
    // The row has no colour column, yet it still counts as a palette entry and is read as opaque
    // white.
    database.getTable("colors")->newRow().set<int>("other", 1);

    Player loaded;
    // Gives the player a sector and a colour beforehand. The "player" row has no sector columns,
    // so the sector falls back to the default, and the stored palette replaces the old one instead
    // of adding to it.
    loaded.setCurrentSector(Coordinates(4, 4));
    loaded.addColor(Color(0xFF00FF00u));
    loaded.load(database);
    EXPECT_EQ(loaded.getMoney(), -5);
    EXPECT_EQ(loaded.getCurrentSector(), Coordinates());
    EXPECT_EQ(loaded.getResources().getAmounts(), std::vector<int32_t>(7, 0));
    ShipInfo hawk;
    ASSERT_TRUE(loaded.getShipInfo("Hawk", hawk));
    EXPECT_EQ(hawk.name, "Hawk");
    EXPECT_EQ(hawk.entityType, 1);
    EXPECT_EQ(hawk.cargo, "");
    EXPECT_EQ(hawk.plan->size(), 0u);
    ASSERT_EQ(loaded.getNumMails(), 1);
    EXPECT_EQ(loaded.getMails()[0].money, 9);
    EXPECT_FALSE(loaded.getMails()[0].read);
    EXPECT_EQ(loaded.getColors(), (std::vector<Color>{Color(0xFFFFFFFFu)}));

    // A "player" table without rows keeps money and sector.
    DataBase rowless;
    writePlayerStorageSkeleton(rowless);
    loaded.setMoney(70);
    loaded.setCurrentSector(Coordinates(2, 3));
    loaded.load(rowless);
    EXPECT_EQ(loaded.getMoney(), 70);
    EXPECT_EQ(loaded.getCurrentSector(), Coordinates(2, 3));
    // Unlike money and sector, the lists follow their tables: empty tables empty them.
    EXPECT_EQ(loaded.getNumOwnedShips(), 0);
    EXPECT_EQ(loaded.getNumColors(), 0);
}

TEST(PlayerStorage, ShipsComeBackAtFullDurability)
{
    Player saved;
    saved.makeUniqueShipName("Hawk", playerStorageShip(3, 0.0f));
    // The summary shares its plan: damage it there.
    BlockPlanItem& middle = *saved.getShipPlan("Hawk")->getBlock(1);
    // getShipPlan hands out the summary's own plan, so this changes what save will write.
    middle.durability = middle.maxDurability * 0.25f;
    // Makes sure there is damage to lose. Otherwise the check after loading would prove nothing.
    ASSERT_TRUE(saved.getShipPlan("Hawk")->hasDamagedBlocks());
    DataBase database;
    saved.save(database);

    Player loaded;
    loaded.load(database);
    ASSERT_EQ(loaded.getShipPlan("Hawk")->size(), 3u);
    EXPECT_FALSE(loaded.getShipPlan("Hawk")->hasDamagedBlocks());
}

TEST(PlayerStorage, ShipsAreStoredUnderTheNameTheyAreOwnedBy)
{
    PlayerStorageProbe saved;
    saved.makeUniqueShipName("A", playerStorageShip(1, 0.0f));
    saved.makeUniqueShipName("B", playerStorageShip(2, 0.0f));
    ShipInfo renamed = playerStorageShip(2, 0.0f);
    // The name field now says "A" while the ship is still owned as "B". Naming the plan tables
    // after the field would ask for "ship_A_plan" twice, and creating a table that exists is an
    // error.
    renamed.name = "A";
    saved.setShipInfo("B", renamed);
    // A summary whose plan was moved away is stored with an empty one.
    saved.makeUniqueShipName("C", playerStorageShip(3, 0.0f));
    // The probe reaches the summary directly to leave it without a plan. Save has to cope with the
    // null pointer, and the reader still finds a plan of size 0.
    saved.ownedShips.at("C").plan.reset();

    DataBase database;
    saved.save(database);
    Player loaded;
    loaded.load(database);
    EXPECT_EQ(loaded.getOwnedShipNames(), (std::vector<std::string>{"A", "B", "C"}));
    // The block counts 1 and 2 show that each ship got its own plan back.
    EXPECT_EQ(loaded.getShipPlan("A")->size(), 1u);
    EXPECT_EQ(loaded.getShipPlan("B")->size(), 2u);
    // The reader names each summary by the key it was stored under.
    EXPECT_EQ(loaded.getShipName("B"), "B");
    EXPECT_NE(database.findTable("ship_B_planmeta"), nullptr);
    EXPECT_EQ(loaded.getShipPlan("C")->size(), 0u);
}

TEST(PlayerStorage, BadStoredDataFailsClearly)
{
    Player saved;
    DataBase twice;
    saved.save(twice);
    // A second save into the same database stops at a table that is already there instead of
    // adding to it or replacing it.
    EXPECT_EQ(errorOf<std::runtime_error>([&] { saved.save(twice); }), "table faction exists already");

    // Each of these is required, and the error names the absent one. A "mail_items" table is not:
    // the skeleton has none, and the hand-written data above loads without it.
    for (const std::string missing : {"player", "known_sectors", "owned_ships", "mails", "colors", "relations"})
    {
        SCOPED_TRACE(missing);
        DataBase database;
        writePlayerStorageSkeleton(database, missing);
        Player loaded;
        EXPECT_EQ(errorOf<std::runtime_error>([&] { loaded.load(database); }), "table " + missing + " doesn't exist");
    }

    DataBase planless;
    writePlayerStorageSkeleton(planless);
    // An owned ship needs its plan table, whose name is built from the stored ship name.
    planless.getTable("owned_ships")->newRow().set<std::string>("name", "Hawk");
    Player loaded;
    EXPECT_EQ(errorOf<std::runtime_error>([&] { loaded.load(planless); }), "table ship_Hawk_plan doesn't exist");

    DataBase unknownItem;
    writePlayerStorageSkeleton(unknownItem);
    unknownItem.getTable("mails")->newRow().set<int>("money", 1);
    const DataTable::Row item = unknownItem.getOrCreateTable("mail_items")->newRow();
    // The item must name a mail that exists. Otherwise the row would be skipped before its unknown
    // kind could matter.
    item.set<unsigned int>("mail", 0);
    item.set<unsigned int>("type", 99);
    EXPECT_EQ(errorOf<std::runtime_error>([&] { loaded.load(unknownItem); }), "unknown inventory item type: 99");

    DataBase mistyped;
    writePlayerStorageSkeleton(mistyped);
    // The column holds floats where an int is read. The value isn't converted, even though 5.0
    // would fit.
    mistyped.getTable("player")->newRow().set<float>("money", 5.0f);
    EXPECT_NE(errorOf<std::bad_cast>([&] { loaded.load(mistyped); }), "");
}

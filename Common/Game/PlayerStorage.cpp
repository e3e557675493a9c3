// The stored form of a player: the faction's tables, then "player",
// "known_sectors" with its companions, "owned_ships" with two plan tables per
// ship, "mails", "mail_items" with each item's own tables, and "colors"
// (Player.h lists the columns).
#include "Player.h"

#include "Game/InventoryItemFactory.h"
#include "Persistence/DataBase.h"
#include "Plans/BlockPlan.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Format.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <limits>
#include <stdexcept>
#include <utility>

namespace
{

const char* const playerMailItemPrefix = "mail_item_";

// A ship's name goes into the table names as an argument, never as the
// format, so that a name holding "%s" names its own tables.
std::string playerShipPlanTableName(const std::string& shipName)
{
    return ut::format("ship_%s_plan", shipName);
}

std::string playerShipPlanMetaTableName(const std::string& shipName)
{
    return ut::format("ship_%s_planmeta", shipName);
}

glm::ivec2 playerStoredSector(const Coordinates& coordinates)
{
    return glm::ivec2(coordinates.x, coordinates.y);
}

// The row's sector, clamped into the galaxy.
Coordinates playerLoadedSector(const DataTable::Row& row, const std::string& column)
{
    return Coordinates(row.get<glm::ivec2>(column, glm::ivec2(0)));
}

std::shared_ptr<IInventoryItem> createStoredMailItem(uint32_t type)
{
    // A stored number beyond int would reach the factory as another number.
    if (type > uint32_t(std::numeric_limits<int32_t>::max()))
        throw std::runtime_error("unknown inventory item type: " + std::to_string(type));
    return createInventoryItem(int(type));
}

} // namespace

void Player::save(DataBase& database)
{
    Faction::save(database);

    const DataTable::Row row = database.createTable("player")->newRow();
    row.set<int>("money", money.load());
    row.set<glm::ivec2>("current_sector", playerStoredSector(currentSector));
    resources.saveToTable(row);

    std::vector<SectorView> views;
    views.reserve(knownSectors.size());
    for (const auto& [coordinates, view] : knownSectors)
    {
        views.push_back(view);
        views.back().coordinates = coordinates;
    }
    saveSectorViews(views, database, "known_sectors");

    saveOwnedShips(database);
    saveMails(database);

    DataTable* colorTable = database.createTable("colors");
    for (const Color& color : colors)
        colorTable->newRow().set<Color>("color", color);
}

// Each ship is written under its key, the name under which it is owned: the
// name field of its summary can differ after setShipInfo, and two summaries
// with one name field would otherwise claim the same plan tables.
void Player::saveOwnedShips(DataBase& database) const
{
    DataTable* shipTable = database.createTable("owned_ships");
    const BlockPlan noPlan;
    for (const auto& [name, ship] : ownedShips)
    {
        const DataTable::Row row = shipTable->newRow();
        row.set<std::string>("name", name);
        row.set<std::string>("cargo", ship.cargo);
        row.set<glm::ivec2>("coordinates", playerStoredSector(ship.coordinates));
        row.set<float>("time_since_payday", ship.timeSincePayday);
        row.set<float>("crew_payment", ship.crewPayment);
        row.set<int>("entity_type", ship.entityType);

        DataTable* itemTable = database.createTable(playerShipPlanTableName(name), columnTypeId<int>);
        DataTable* planTable = database.createTable(playerShipPlanMetaTableName(name));
        // A summary left without a plan stands for an empty one.
        const BlockPlan& plan = ship.plan ? *ship.plan : noPlan;
        plan.saveTable(*itemTable, *planTable);
    }
}

void Player::saveMails(DataBase& database) const
{
    DataTable* mailTable = database.createTable("mails");
    for (const Mail& mail : mails)
    {
        const DataTable::Row row = mailTable->newRow();
        row.set<std::string>("sender", mail.sender);
        row.set<std::string>("receiver", mail.receiver);
        row.set<std::string>("header", mail.header);
        row.set<std::string>("text", mail.text);
        row.set<int>("money", mail.money);
        row.set<bool>("read", mail.read);
        mail.resources.saveToTable(row);
    }

    DataTable* itemTable = database.createTable("mail_items");
    for (size_t mailIndex = 0; mailIndex < mails.size(); ++mailIndex)
        for (const std::shared_ptr<IInventoryItem>& item : mails[mailIndex].items)
        {
            if (!item)
                continue;
            const DataTable::Row row = itemTable->newRow();
            row.set<unsigned int>("mail", unsigned(mailIndex));
            row.set<unsigned int>("type", unsigned(item->getItemType()));
            item->saveToTable(playerMailItemPrefix, row.row, database);
        }
}

void Player::load(const DataBase& database)
{
    Faction::load(database);

    resources = Resources();
    knownSectors.clear();
    ownedShips.clear();
    mails.clear();
    colors.clear();

    loadMoneyAndSector(*database.getTable("player"));

    std::vector<SectorView> views;
    loadSectorViews(views, database, "known_sectors");
    for (const SectorView& view : views)
        knownSectors.insert_or_assign(view.coordinates, view);

    loadOwnedShips(database);
    loadMails(database);

    for (const DataTable::Row& row : database.getTable("colors")->getRows())
        colors.push_back(row.get<Color>("color", Color(0xFFFFFFFFu)));
}

// Money is taken as stored, below 0 too. Every column is read before a field
// changes; a table without rows leaves the fields.
void Player::loadMoneyAndSector(DataTable& table)
{
    if (table.getRowCount() == 0)
        return;
    const DataTable::Row row = table.getRow(0);
    const int32_t readMoney = row.get<int>("money", 0);
    const Coordinates readSector = playerLoadedSector(row, "current_sector");
    Resources readResources;
    readResources.loadFromTable(row);
    money = readMoney;
    currentSector = readSector;
    resources = readResources;
}

void Player::loadOwnedShips(const DataBase& database)
{
    for (const DataTable::Row& row : database.getTable("owned_ships")->getRows())
    {
        const std::string name = row.get<std::string>("name", "");
        ShipInfo loaded = ownedShips.contains(name) ? ownedShips.at(name) : ShipInfo();
        loaded.name = name;
        loaded.cargo = row.get<std::string>("cargo", "");
        loaded.coordinates = playerLoadedSector(row, "coordinates");
        loaded.timeSincePayday = row.get<float>("time_since_payday", 0.0f);
        loaded.crewPayment = row.get<float>("crew_payment", 0.0f);
        loaded.entityType = row.get<int>("entity_type", ShipInfo::shipEntityType);
        DataTable* itemTable = database.getTable(playerShipPlanTableName(name));
        DataTable* planTable = database.getTable(playerShipPlanMetaTableName(name));
        BlockPlan plan;
        plan.loadTable(*itemTable, *planTable);
        loaded.setPlan(std::move(plan));
        ownedShips.insert_or_assign(name, std::move(loaded));
    }
}

void Player::loadMails(const DataBase& database)
{
    for (const DataTable::Row& row : database.getTable("mails")->getRows())
    {
        Mail mail;
        mail.sender = row.get<std::string>("sender", "");
        mail.receiver = row.get<std::string>("receiver", "");
        mail.header = row.get<std::string>("header", "");
        mail.text = row.get<std::string>("text", "");
        mail.money = row.get<int>("money", 0);
        mail.read = row.get<bool>("read", false);
        mail.resources.loadFromTable(row);
        mails.push_back(std::move(mail));
    }

    // Older data may have no items at all.
    DataTable* itemTable = database.findTable("mail_items");
    if (!itemTable)
        return;
    for (const DataTable::Row& row : itemTable->getRows())
    {
        const uint32_t mailIndex = row.get<unsigned int>("mail", 0xFFFFFFFFu);
        const uint32_t type = row.get<unsigned int>("type", 0);
        if (mailIndex >= mails.size())
        {
            consoleLog << "Player: skipping row " << row.row << " of table mail_items: mail " << mailIndex
                       << " was not loaded" << std::endl;
            continue;
        }
        std::shared_ptr<IInventoryItem> item = createStoredMailItem(type);
        item->loadFromTable(playerMailItemPrefix, row.row, database);
        mails[mailIndex].items.push_back(std::move(item));
    }
}

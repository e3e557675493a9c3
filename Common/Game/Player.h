// The player: a faction that also owns money and resources of the seven
// materials, is in a current sector, knows sectors, owns ships by name,
// receives mail and keeps a building palette.
//
// Money and every resource amount never go below 0 through these operations:
// an overdraft ends at 0, and so does a negative credit. Sums are taken in 64
// bits and held to the int32 range before that, so a huge credit stops at
// 2147483647 instead of wrapping. With infinite resources on, every payment
// is possible and paying or receiving changes nothing. Every such test asks
// the virtual hasInfiniteResources, and the combined payments and the mail
// credit go through the single virtual operations, so a derived player that
// overrides them sees every change.
//
// Mails hold clones of their items: what goes in and what comes out never
// shares an item object with the player.
//
// Stored form (save, load): the faction's tables (Faction.h), then in this
// order:
//   "player", one row: money (int), current_sector (ivec2) and the resource
//     columns (Resources::saveToTable);
//   the SectorView list form under "known_sectors", each view under the
//     coordinates it is known by;
//   "owned_ships", one row per ship in name order: name (text, the name it is
//     owned under), cargo (text), coordinates (ivec2), time_since_payday,
//     crew_payment (float), entity_type (int); per ship the keyed table
//     "ship_<name>_plan" (int keys) and "ship_<name>_planmeta" of
//     BlockPlan::saveTable, an empty plan's for a summary without one;
//   "mails", one row per mail: sender, receiver, header, text (text), money
//     (int), read (bool) and the resource columns;
//   "mail_items", one row per attached item, mails and items in order: mail,
//     type (unsigned int); each item's own tables under "mail_item_", keyed by
//     the row's index;
//   "colors", one row per palette colour: color (Color).
// Infinite resources and a mail's attached values are not stored. The reader
// starts from seven zero amounts and nothing known, owned, mailed or
// coloured; it takes money as stored (below 0 too), gives a ship without
// entity_type type 1 and its plan full durability, reads a database without
// "mail_items" as mails without items and skips, with a log line, an item row
// whose mail was not loaded. A "player" table without rows leaves money,
// sector and resources. Failures as for Faction; "unknown inventory item
// type: " and the number for an item kind without maker.
//
// Units: money in credits; resources per material tier; ship times in
// seconds.
//
// Errors: std::runtime_error "Maximum limit of mails reached", "Invalid index"
// and "Entity already exists!" (IPlayer.h); std::invalid_argument "Invalid
// material type: <tier>" for a material whose tier lies outside 0..6; the
// errors of Inventory::add pass through receiveMailAttachments. A refused
// operation changes nothing.
//
// Threads: every operation holds the player's own recursive accessMutex,
// except hasInfiniteResources and getMoney (atomic reads), getCurrentSector
// (set it before other threads read it) and the constants isPlayer and
// getMaxNumMails; save and load take no lock. The faction part keeps its
// separate lock, and no operation here takes both; the inventory's lock is
// only taken while holding the player's, never the other way round.
#pragma once

#include "Game/Faction.h"
#include "Game/IPlayer.h"
#include "Game/Mail.h"
#include "Game/ShipInfo.h"
#include "Plans/Resources.h"
#include "Scene/SectorView.h"
#include "Utilities/Color.h"
#include "Utilities/Coordinates.h"
#include "Utilities/TrackedMutex.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class Player : public IPlayer, public Faction
{
public:
    static constexpr int maxNumMails = 50;

    // In sector (0, 0), no money, seven zero amounts, nothing known or owned.
    Player();
    ~Player() override;

    bool hasInfiniteResources() const override { return infiniteResources; }
    void setInfiniteResources(bool infinite) override;
    void setMoney(int money) override;
    void setResources(const Resources& resources) override;
    int getMoney() const override { return money; }
    Resources getResources() const override;
    bool canPay(int money) const override;
    // Only the materials 0 to 6 count; a missing amount counts as 0.
    bool canPay(const Material& material, int amount) const override;
    bool canPay(const Resources& resources) const override;
    bool canPay(int money, const Resources& resources) const override;
    void pay(int money) override;
    void pay(const Material& material, int amount) override;
    void pay(const Resources& resources) override;
    void pay(int money, const Resources& resources) override;
    void receive(int money) override;
    void receive(const Material& material, int amount) override;
    void receive(const Resources& resources) override;
    void receive(int money, const Resources& resources) override;
    bool isPlayer() const override { return true; }

    void setKnownSector(const SectorView& view) override;
    void updateKnownSector(const SectorView& view) override;
    void forgetSector(const Coordinates& coordinates) override;
    bool getKnownSector(const Coordinates& coordinates, SectorView& out) const override;
    bool knowsSector(const Coordinates& coordinates) const override;
    const Coordinates& getCurrentSector() const override { return currentSector; }
    void setCurrentSector(const Coordinates& coordinates);
    // In coordinate order.
    std::vector<SectorView> getKnownSectors() const;

    std::string makeUniqueShipName(const std::string& name, const ShipInfo& info) override;
    void removeOwnedShip(const std::string& name) override;
    int getNumOwnedShips() const override;
    bool ownsShip(const std::string& name) const override;
    void setShipInfo(const std::string& name, const ShipInfo& info) override;
    void setShipSector(const std::string& name, const Coordinates& coordinates) override;
    void setShipPlan(const std::string& name, const BlockPlan& plan) override;
    void renameShip(const std::string& oldName, const std::string& newName) override;
    void setShipTimeSincePayday(const std::string& name, float seconds) override;
    // Stored as a float, as the summary keeps it.
    void setShipCrewPayment(const std::string& name, int payment) override;
    void setShipCargo(const std::string& name, const std::string& cargo) override;
    void setShipEntityType(const std::string& name, int entityType) override;
    bool getShipInfo(const std::string& name, ShipInfo& out) const override;
    Coordinates getShipSector(const std::string& name) const override;
    std::shared_ptr<BlockPlan> getShipPlan(const std::string& name) const override;
    std::string getShipName(const std::string& name) const override;
    float getShipTimeSincePayday(const std::string& name) const override;
    // The stored float truncated toward zero; NaN gives 0 and a value beyond
    // the int32 range its nearest bound.
    int getShipCrewPayment(const std::string& name) const override;
    std::string getShipCargo(const std::string& name) const override;
    int getShipEntityType(const std::string& name) const override;
    std::vector<std::string> getOwnedShipNames() const override;
    std::map<std::string, ShipInfo> getOwnedShips() const;

    int getMaxNumMails() const override { return maxNumMails; }
    int getNumMails() const override;
    int addMail(const Mail& mail) override;
    void removeMail(int index) override;
    // Credits the money, then the resources, through the virtual receive;
    // moves each item into the inventory (Inventory::add); then the mail's
    // money is 0, its resources seven zero amounts and its item list empty.
    // The mail and its attached values stay. Each part is taken off the mail
    // as soon as it is credited, so a failing item leaves the mail holding
    // only what did not arrive.
    void receiveMailAttachments(int index) override;
    void setMailRead(int index) override;
    void setMail(const Mail& mail, int index) override;
    bool getMail(int index, Mail& out) const override;
    std::vector<Mail> getMails() const;

    int getNumColors() const override;
    int addColor(const Color& color) override;
    Color getColor(int index) const override;

    // The stored form; every table but the known-sector ones is created and
    // may not exist yet.
    void save(DataBase& database) override;
    // Replaces the faction part, then every stored field of the player.
    void load(const DataBase& database) override;

    std::vector<Color> getColors() const;

protected:
    using AccessLock = TrackedMutex<std::recursive_mutex>;

    Coordinates currentSector;
    std::atomic<bool> infiniteResources{false};
    // Written under accessMutex, read without it.
    std::atomic<int32_t> money{0};
    Resources resources;
    std::map<Coordinates, SectorView> knownSectors;
    std::map<std::string, ShipInfo> ownedShips;
    std::vector<Mail> mails;
    std::vector<Color> colors;
    // The player's own lock; Faction::accessMutex stays the faction part's.
    mutable std::recursive_mutex accessMutex;

private:
    // The mail at the index; std::runtime_error "Invalid index" when there
    // is none. Call under accessMutex.
    Mail& mailAt(int index);
    // Call under accessMutex.
    void clampMoneyAndResources();
    // The summary of an owned ship, null when the name is not owned. Call
    // under accessMutex.
    ShipInfo* findOwnedShip(const std::string& name);
    const ShipInfo* findOwnedShip(const std::string& name) const;

    // Parts of save and load.
    void saveOwnedShips(DataBase& database) const;
    void saveMails(DataBase& database) const;
    void loadMoneyAndSector(DataTable& table);
    void loadOwnedShips(const DataBase& database);
    void loadMails(const DataBase& database);
};

// A faction of the game world: index, name, home sector, three colours, the
// relation levels towards the factions it knows, named craft styles for its
// ships and its stations, an inventory, and attached scripts with the values
// they keep.
//
// A plain faction has infinite resources: it can always pay, and paying or
// receiving changes nothing. It has no script API of its own, so attaching a
// script fails with std::runtime_error "not implemented"; derived classes
// that carry scripts supply one.
//
// Craft styles are generated on demand and deterministically. The first
// style generated while the faction has none also fixes its appearance
// (block shape, colours and which of spikes, disks and rings its ships and
// stations may carry) from index, name and home sector alone, so the same
// faction always builds alike. Random turrets take their material from the
// probabilities of the home sector (GalaxyScript.h).
//
// Stored form (save, load), tables of one DataBase in this order:
//   "faction", one row: index (int), name (text), block_shape (vec3), color1,
//     color2, color3 (Color), station_spikes, station_disks, station_rings,
//     ship_spikes, ship_rings (bool), home_sector (ivec2);
//   the inventory's tables under the prefix "inventory_" (Inventory.h);
//   "relations", one row per relation in ascending index: faction, relation
//     (int);
//   "ship_styles" and "station_styles", one row per style in name order: name
//     (text); each style's own tables under "ship_<name>" or "station_<name>"
//     (CraftStyle::saveToTable);
//   "scripts" and "values" as Scriptable::saveScripts writes them.
// The reader takes a missing column as 0, empty text, (0, 0, 0), opaque
// white, false, (0, 0) for home_sector and -1 for relations.faction; it keeps
// every relation row as stored, unclamped and the own index included.
//
// Units: relation levels -100000 to 100000; dps in damage per second; block
// shape in plan units.
//
// Errors: addRandomArmedTurret throws std::invalid_argument "collection is
// empty" when there is no armed weapon type; the errors of the style and
// turret generators, of the galaxy script and of Inventory::add pass through.
// A failed operation leaves the faction as it was, except an appearance
// drawn for the first style, which stays. Saving into a DataBase that holds
// one of the tables already throws DataBase::createTable's error, loading
// from one that lacks a table DataBase::getTable's, naming it; a column of
// another type throws std::bad_cast; what was written or read before stays.
//
// Threads: relations, styles and turret generation run under the recursive
// accessMutex for their whole work; the inventory's own lock is only ever
// taken inside it, never the other way round. Identity, colours, the
// inventory pointer and the appearance fields are read and written without a
// lock: set them before the faction is shared between threads. save and load
// take no lock: keep the faction unchanged while they run.
#pragma once

#include "Game/IFaction.h"
#include "Game/Relation.h"
#include "Generation/CraftStyle.h"
#include "Scripting/Scriptable.h"
#include "Utilities/Color.h"
#include "Utilities/Coordinates.h"

#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CraftStyleDescription;
class DataBase;
class DataTable;

class Faction : public Scriptable, public virtual IFaction
{
public:
    // The level of a faction towards itself, and the bounds of every level.
    static constexpr int highestRelation = 100000;
    static constexpr int lowestRelation = -100000;

    // Index 0, no name, home (0, 0), opaque black colours, no styles, no
    // relations and a new empty inventory.
    Faction();
    ~Faction() override;

    // Always throws std::runtime_error "not implemented".
    ScriptAPI& getScriptAPI() override;

    // Writes the stored form; every table is created, none may exist yet.
    virtual void save(DataBase& database);
    // Empties relations and both style maps, then replaces identity,
    // appearance, inventory, relations, styles and scripts by what the tables
    // hold. A "faction" table without rows leaves identity and appearance.
    // Stored scripts need the script API of a derived class.
    virtual void load(const DataBase& database);

    void setIndex(int index) override { this->index = index; }
    int getIndex() const override { return index; }
    void setName(const std::string& name) override { this->name = name; }
    std::string getName() const override { return name; }
    void setHomeSectorCoordinates(const Coordinates& coordinates) override { homeSector = coordinates; }
    const Coordinates& getHomeSectorCoordinates() const override { return homeSector; }
    Inventory* getInventory() override { return inventory.get(); }
    const Inventory* getInventory() const override { return inventory.get(); }

    bool hasInfiniteResources() const override;
    void setInfiniteResources(bool infinite) override;
    void setMoney(int money) override;
    void setResources(const Resources& resources) override;
    int getMoney() const override;
    // Seven zero amounts.
    Resources getResources() const override;
    bool canPay(int money) const override;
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

    // highestRelation for the own index, without locking; else the stored
    // level, 0 for a faction without entry.
    int getRelation(int factionIndex) const override;
    // Stores the level clamped to lowestRelation .. highestRelation; the own
    // index is never stored.
    void setRelation(int factionIndex, int level) override;
    // True for the own index and for every index with an entry.
    bool knowsFaction(int factionIndex) const override;

    Color getColor1() const override { return color1; }
    Color getColor2() const override { return color2; }
    Color getColor3() const override { return color3; }

    bool getShipStyle(const std::string& name, CraftStyle& out) const override;
    bool getStationStyle(const std::string& name, CraftStyle& out) const override;
    std::vector<std::string> getStationStyleNames() const override;
    std::vector<std::string> getShipStyleNames() const override;
    void addStationStyle(const std::string& name, const CraftStyle& style) override;
    void addShipStyle(const std::string& name, const CraftStyle& style) override;
    // Seeds a Random from name, index and style name (styleRandom) and calls
    // the overload with it, through the virtual slot.
    void createStationStyle(const std::string& name) override;
    void createShipStyle(const std::string& name) override;
    // The appearance first while the faction has no style at all, then
    // describeStationStyle or describeShipStyle, and generateCraftStyle on a
    // generator of that description and the same Random.
    void createStationStyle(const std::string& name, Random& random) override;
    void createShipStyle(const std::string& name, Random& random) override;

    // Draws, in order: the pick among armedWeaponTypes (getInt, 1 raw value),
    // the material from the home sector's probabilities (getIndex, 1), then
    // those of TurretGenerator::generateWithRandomRarity. The turret template
    // goes into the inventory that getInventory gives.
    void addRandomArmedTurret(Random& random, float dps, int techLevel) override;
    // The same with a Mining Laser and no weapon pick.
    void addRandomMiningTurret(Random& random, float dps, int techLevel) override;

    bool isPlayer() const override { return false; }

    // Derives block shape, colours and the five feature flags from index,
    // name and home sector: a station description drawn from them gives block
    // shape and colours; then one Random::test each for station spikes (0.6),
    // station disks (0.6), station rings (0.6), ship rings (0.5) and ship
    // spikes (0.5), where a success turns the flag on and a failure leaves it.
    // Takes no lock: the style operations call it under accessMutex, a caller
    // preparing a private faction may call it directly.
    void initializeAppearance();

    // What the style generators get, before any generation: a description
    // drawn from the Random, without the elements and rings the faction's
    // flags forbid, in the faction's colours; a station's also in its block
    // shape, a ship's in the block shape it drew. Element kinds: 4 spikes,
    // 6 disks (the spindle elements of the style generator). No lock.
    CraftStyleDescription describeStationStyle(Random& random) const;
    CraftStyleDescription describeShipStyle(Random& random) const;

    // Copies, each taken under accessMutex.
    std::map<int, Relation> getRelations() const;
    std::map<std::string, CraftStyle> getShipStyles() const;
    std::map<std::string, CraftStyle> getStationStyles() const;

    // The appearance fields.
    const glm::vec3& getBlockShape() const { return blockShape; }
    bool getStationSpikes() const { return stationSpikes; }
    bool getStationDisks() const { return stationDisks; }
    bool getStationRings() const { return stationRings; }
    bool getShipRings() const { return shipRings; }
    bool getShipSpikes() const { return shipSpikes; }

protected:
    // The Random of a style name: the seeded 64-bit hash (seed 0) of the
    // stream of name (text), index (int32) and style name (text).
    Random styleRandom(const std::string& styleName) const;
    // The turret of the weapon type with a material drawn for the home
    // sector, into the inventory. Call under accessMutex.
    void addGeneratedTurret(Random& random, int weaponType, float dps, int techLevel);
    // Row 0 of the "faction" table into identity and appearance.
    void loadIdentityAndAppearance(DataTable& table);

    int32_t index = 0;
    std::string name;
    Coordinates homeSector;
    Color color1;
    Color color2;
    Color color3;
    glm::vec3 blockShape{0.0f};
    bool stationSpikes = false;
    bool stationDisks = false;
    bool stationRings = false;
    bool shipRings = false;
    bool shipSpikes = false;
    std::map<std::string, CraftStyle> stationStyles;
    std::map<std::string, CraftStyle> shipStyles;
    std::map<int, Relation> relations;
    std::shared_ptr<Inventory> inventory;
    mutable std::recursive_mutex accessMutex;
};

// What the rest of the game asks of any faction: identity, home sector,
// inventory, money and resources, relations, colours, craft styles and
// random turrets. Faction.h is the full implementation; views of other
// factions implement only the identity and refuse the rest.
//
// Units: money in credits, resources per material tier, relation levels from
// -100000 (war) to 100000 (the faction itself), dps in damage per second.
//
// The operations are declared in a fixed order, the six reserved hooks
// included; add new ones after isPlayer.
//
// Threads: as the implementation says; Faction guards its collections with
// its own lock.
#pragma once

#include <string>
#include <vector>

class Color;
class Coordinates;
class CraftStyle;
class Inventory;
class Material;
class Random;
class Resources;

class IFaction
{
public:
    virtual ~IFaction() = default;

    virtual void setIndex(int index) = 0;
    virtual int getIndex() const = 0;
    virtual void setName(const std::string& name) = 0;
    virtual std::string getName() const = 0;
    virtual void setHomeSectorCoordinates(const Coordinates& coordinates) = 0;
    virtual const Coordinates& getHomeSectorCoordinates() const = 0;
    virtual Inventory* getInventory() = 0;
    virtual const Inventory* getInventory() const = 0;

    virtual bool hasInfiniteResources() const = 0;
    virtual void setInfiniteResources(bool infinite) = 0;
    virtual void setMoney(int money) = 0;
    virtual void setResources(const Resources& resources) = 0;
    virtual int getMoney() const = 0;
    virtual Resources getResources() const = 0;
    virtual bool canPay(int money) const = 0;
    virtual bool canPay(const Material& material, int amount) const = 0;
    virtual bool canPay(const Resources& resources) const = 0;
    virtual bool canPay(int money, const Resources& resources) const = 0;
    virtual void pay(int money) = 0;
    virtual void pay(const Material& material, int amount) = 0;
    virtual void pay(const Resources& resources) = 0;
    virtual void pay(int money, const Resources& resources) = 0;
    virtual void receive(int money) = 0;
    virtual void receive(const Material& material, int amount) = 0;
    virtual void receive(const Resources& resources) = 0;
    virtual void receive(int money, const Resources& resources) = 0;

    // The level towards the faction of that index.
    virtual int getRelation(int factionIndex) const = 0;
    virtual void setRelation(int factionIndex, int level) = 0;
    virtual bool knowsFaction(int factionIndex) const = 0;

    virtual Color getColor1() const = 0;
    virtual Color getColor2() const = 0;
    virtual Color getColor3() const = 0;

    // Copies the named style into out and returns true; false, and out
    // untouched, when there is none.
    virtual bool getShipStyle(const std::string& name, CraftStyle& out) const = 0;
    virtual bool getStationStyle(const std::string& name, CraftStyle& out) const = 0;
    // In name order.
    virtual std::vector<std::string> getStationStyleNames() const = 0;
    virtual std::vector<std::string> getShipStyleNames() const = 0;
    // Keeps a style already stored under the name.
    virtual void addStationStyle(const std::string& name, const CraftStyle& style) = 0;
    virtual void addShipStyle(const std::string& name, const CraftStyle& style) = 0;
    // Generate a style from the faction and the name alone, so that the same
    // faction always builds alike, and store it under the name.
    virtual void createStationStyle(const std::string& name) = 0;
    virtual void createShipStyle(const std::string& name) = 0;
    // Generate a style from the caller's random source; a style stored under
    // the name is replaced.
    virtual void createStationStyle(const std::string& name, Random& random) = 0;
    virtual void createShipStyle(const std::string& name, Random& random) = 0;

    // Generate one turret and put it into the inventory.
    virtual void addRandomArmedTurret(Random& random, float dps, int techLevel) = 0;
    virtual void addRandomMiningTurret(Random& random, float dps, int techLevel) = 0;

    // Six operations without behaviour and without a caller, kept so that the
    // slots after them stay where derived classes expect them.
    virtual void reservedHook1() {}
    virtual void reservedHook2() {}
    virtual void reservedHook3() {}
    virtual void reservedHook4() {}
    virtual void reservedHook5() {}
    virtual void reservedHook6() {}

    virtual bool isPlayer() const = 0;

protected:
    IFaction() = default;
    IFaction(const IFaction&) = default;
    IFaction& operator=(const IFaction&) = default;
};

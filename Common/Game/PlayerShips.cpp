// The owned ships of a player, keyed by name.
#include "Player.h"

#include "Plans/BlockPlan.h"
#include "Plans/Int32Truncation.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

// Picks a name that is not yet a key and stores the ship under it within one lock, so two callers
// cannot be given the same name. An empty name starts as "Craft". If "Craft" and "Craft 0" are
// taken, the counter tries 0, then 1, and the result is "Craft 1".
std::string Player::makeUniqueShipName(const std::string& name, const ShipInfo& info)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const std::string base = name.empty() ? std::string("Craft") : name;
    std::string chosen = base;
    for (uint64_t counter = 0; ownedShips.contains(chosen); ++counter)
        chosen = base + " " + std::to_string(counter);
    ShipInfo stored(info);
    // The summary takes the chosen name instead of the one in info, so key and name field start
    // out equal.
    stored.name = chosen;
    ownedShips.insert_or_assign(chosen, std::move(stored));
    return chosen;
}

void Player::removeOwnedShip(const std::string& name)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    // Erasing by key does nothing when the ship is not owned.
    ownedShips.erase(name);
}

int Player::getNumOwnedShips() const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return int(ownedShips.size());
}

bool Player::ownsShip(const std::string& name) const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return ownedShips.contains(name);
}

// Replaces the whole summary, name field included, while the key stays. The ship is still found
// under name, but getShipName and getOwnedShipNames then report info.name. An unknown name changes
// nothing, as in the other ship setters.
void Player::setShipInfo(const std::string& name, const ShipInfo& info)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (ShipInfo* ship = findOwnedShip(name))
        *ship = info;
}

void Player::setShipSector(const std::string& name, const Coordinates& coordinates)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (ShipInfo* ship = findOwnedShip(name))
        ship->coordinates = coordinates;
}

void Player::setShipPlan(const std::string& name, const BlockPlan& plan)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (ShipInfo* ship = findOwnedShip(name))
        ship->setPlan(plan);
}

void Player::renameShip(const std::string& oldName, const std::string& newName)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const auto found = ownedShips.find(oldName);
    if (found == ownedShips.end())
        return;
    // Tested before anything changes, so a refused rename leaves the map intact. Renaming an owned
    // ship to its present name is refused too, because that key exists.
    if (ownedShips.contains(newName))
        throw std::runtime_error("Entity already exists!");
    // The copy must come before erase, which destroys the summary found refers to.
    ShipInfo renamed(found->second);
    renamed.name = newName;
    ownedShips.erase(found);
    ownedShips.emplace(newName, std::move(renamed));
}

void Player::setShipTimeSincePayday(const std::string& name, float seconds)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (ShipInfo* ship = findOwnedShip(name))
        ship->timeSincePayday = seconds;
}

void Player::setShipCrewPayment(const std::string& name, int payment)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    // A float holds every whole number only up to 16777216, so a payment of 16777217 is stored as
    // 16777216.
    if (ShipInfo* ship = findOwnedShip(name))
        ship->crewPayment = float(payment);
}

void Player::setShipCargo(const std::string& name, const std::string& cargo)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (ShipInfo* ship = findOwnedShip(name))
        ship->cargo = cargo;
}

void Player::setShipEntityType(const std::string& name, int entityType)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (ShipInfo* ship = findOwnedShip(name))
        ship->entityType = entityType;
}

bool Player::getShipInfo(const std::string& name, ShipInfo& out) const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const ShipInfo* ship = findOwnedShip(name);
    if (!ship)
        return false;
    // Written only when the ship is owned; the copy has a plan object of its own.
    out = *ship;
    return true;
}

Coordinates Player::getShipSector(const std::string& name) const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const ShipInfo* ship = findOwnedShip(name);
    // The default also stands for a ship that is not owned; ownsShip tells the two cases apart.
    return ship ? ship->coordinates : Coordinates();
}

// Hands out the summary's own plan object, not a copy, or null for a ship that is not owned.
// setShipPlan puts a new object in its place, so a pointer fetched earlier still shows the old
// plan.
std::shared_ptr<BlockPlan> Player::getShipPlan(const std::string& name) const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const ShipInfo* ship = findOwnedShip(name);
    return ship ? ship->plan : nullptr;
}

std::string Player::getShipName(const std::string& name) const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const ShipInfo* ship = findOwnedShip(name);
    return ship ? ship->name : std::string();
}

float Player::getShipTimeSincePayday(const std::string& name) const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const ShipInfo* ship = findOwnedShip(name);
    return ship ? ship->timeSincePayday : 0.0f;
}

int Player::getShipCrewPayment(const std::string& name) const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const ShipInfo* ship = findOwnedShip(name);
    // Streams and tables may have stored any float here.
    return ship ? truncateToInt32(double(ship->crewPayment)) : 0;
}

std::string Player::getShipCargo(const std::string& name) const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const ShipInfo* ship = findOwnedShip(name);
    return ship ? ship->cargo : std::string();
}

int Player::getShipEntityType(const std::string& name) const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const ShipInfo* ship = findOwnedShip(name);
    return ship ? ship->entityType : 0;
}

ShipInfo* Player::findOwnedShip(const std::string& name)
{
    // as_const selects the const overload; without it this method would call itself without end.
    // Casting const away is allowed because this object is not const here.
    return const_cast<ShipInfo*>(std::as_const(*this).findOwnedShip(name));
}

// Takes no lock; the callers hold accessMutex for as long as they use the pointer. It points into
// the map and is invalid once that ship is erased.
const ShipInfo* Player::findOwnedShip(const std::string& name) const
{
    const auto found = ownedShips.find(name);
    return found == ownedShips.end() ? nullptr : &found->second;
}

std::vector<std::string> Player::getOwnedShipNames() const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    std::vector<std::string> names;
    names.reserve(ownedShips.size());
    // The order follows the keys, while the text comes from the name fields.
    for (const auto& [key, info] : ownedShips)
        names.push_back(info.name);
    return names;
}

std::map<std::string, ShipInfo> Player::getOwnedShips() const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    // Copying the map copies each plan as well, so the caller can change the result without
    // affecting the player.
    return ownedShips;
}

#include "Player.h"

#include "Game/Inventory/Inventory.h"
#include "Plans/BlockPlan.h"
#include "Plans/Int32Truncation.h"
#include "Plans/Material.h"
#include "Utilities/TrackedMutex.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

namespace
{

using PlayerLock = TrackedMutex<std::recursive_mutex>;

// A sum or difference of two int32 values, held to the int32 range.
int32_t saturatedPlayerAmount(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t playerAmountOf(const Resources& resources, size_t tier)
{
    return tier < resources.getAmounts().size() ? resources[int(tier)] : 0;
}

// The tier of the material, refused when it lies outside 0..6: the field is
// public, and an amount list is only ever indexed by a valid tier.
size_t playerTierOf(const Material& material)
{
    return size_t(Material(material.tier).tier);
}

// Grows the own list to the count, as Resources' own arithmetic does; zero
// amounts of that count added through it leave every value as it was.
void growPlayerAmounts(Resources& own, const Resources& other)
{
    if (own.getAmounts().size() < other.getAmounts().size())
        own += other * 0.0;
}

// Adds (sign 1) or subtracts (sign -1) the other amounts entry by entry like
// Resources' operators, but with each entry held to the int32 range.
void addPlayerAmounts(Resources& own, const Resources& other, int64_t sign)
{
    growPlayerAmounts(own, other);
    for (size_t tier = 0; tier < other.getAmounts().size(); ++tier)
        own[int(tier)] = saturatedPlayerAmount(int64_t(own[int(tier)]) + sign * int64_t(other[int(tier)]));
}

void addPlayerAmount(Resources& own, const Material& material, int64_t change)
{
    const size_t tier = playerTierOf(material);
    if (own.getAmounts().size() <= tier)
        growPlayerAmounts(own, Resources());
    own[int(tier)] = saturatedPlayerAmount(int64_t(own[int(tier)]) + change);
}

// A mail whose items are clones of the source's, so that the player and the
// code it deals with never share an item object.
Mail mailWithOwnItems(const Mail& source)
{
    Mail copy(source);
    copy.items.clear();
    copy.items.reserve(source.items.size());
    for (const auto& item : source.items)
        if (item)
            copy.items.push_back(item->clone());
    return copy;
}

bool isPlayerIndexBelow(int index, size_t count)
{
    return size_t(uint32_t(index)) < count;
}

} // namespace

Player::Player() = default;

Player::~Player() = default;

void Player::setInfiniteResources(bool infinite)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    infiniteResources = infinite;
}

void Player::setMoney(int newMoney)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    money = newMoney;
    clampMoneyAndResources();
}

void Player::setResources(const Resources& newResources)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    resources = newResources;
    clampMoneyAndResources();
}

Resources Player::getResources() const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return resources;
}

bool Player::canPay(int amount) const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return hasInfiniteResources() || money >= amount;
}

bool Player::canPay(const Material& material, int amount) const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return hasInfiniteResources() || playerAmountOf(resources, playerTierOf(material)) >= amount;
}

bool Player::canPay(const Resources& cost) const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (hasInfiniteResources())
        return true;
    for (size_t tier = 0; tier < Resources::materialCount; ++tier)
        if (playerAmountOf(resources, tier) < playerAmountOf(cost, tier))
            return false;
    return true;
}

bool Player::canPay(int amount, const Resources& cost) const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return hasInfiniteResources() || (canPay(amount) && canPay(cost));
}

void Player::pay(int amount)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (hasInfiniteResources())
        return;
    money = saturatedPlayerAmount(int64_t(money) - amount);
    clampMoneyAndResources();
}

void Player::pay(const Material& material, int amount)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (hasInfiniteResources())
        return;
    addPlayerAmount(resources, material, -int64_t(amount));
    clampMoneyAndResources();
}

void Player::pay(const Resources& cost)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (hasInfiniteResources())
        return;
    addPlayerAmounts(resources, cost, -1);
    clampMoneyAndResources();
}

void Player::pay(int amount, const Resources& cost)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (hasInfiniteResources())
        return;
    pay(amount);
    pay(cost);
}

void Player::receive(int amount)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (hasInfiniteResources())
        return;
    money = saturatedPlayerAmount(int64_t(money) + amount);
    clampMoneyAndResources();
}

void Player::receive(const Material& material, int amount)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (hasInfiniteResources())
        return;
    addPlayerAmount(resources, material, amount);
    clampMoneyAndResources();
}

void Player::receive(const Resources& income)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (hasInfiniteResources())
        return;
    addPlayerAmounts(resources, income, 1);
    clampMoneyAndResources();
}

void Player::receive(int amount, const Resources& income)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (hasInfiniteResources())
        return;
    receive(amount);
    receive(income);
}

void Player::clampMoneyAndResources()
{
    if (money < 0)
        money = 0;
    resources.clampNegative();
}

void Player::setKnownSector(const SectorView& view)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    knownSectors.insert_or_assign(view.coordinates, view);
}

void Player::updateKnownSector(const SectorView& view)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const auto found = knownSectors.find(view.coordinates);
    if (found != knownSectors.end())
        found->second = view;
}

void Player::forgetSector(const Coordinates& coordinates)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    knownSectors.erase(coordinates);
}

bool Player::getKnownSector(const Coordinates& coordinates, SectorView& out) const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const auto found = knownSectors.find(coordinates);
    if (found == knownSectors.end())
        return false;
    out = found->second;
    return true;
}

bool Player::knowsSector(const Coordinates& coordinates) const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return knownSectors.contains(coordinates);
}

void Player::setCurrentSector(const Coordinates& coordinates)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    currentSector = coordinates;
}

std::vector<SectorView> Player::getKnownSectors() const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    std::vector<SectorView> views;
    views.reserve(knownSectors.size());
    for (const auto& [coordinates, view] : knownSectors)
        views.push_back(view);
    return views;
}

std::string Player::makeUniqueShipName(const std::string& name, const ShipInfo& info)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const std::string base = name.empty() ? std::string("Craft") : name;
    std::string chosen = base;
    for (uint64_t counter = 0; ownedShips.contains(chosen); ++counter)
        chosen = base + " " + std::to_string(counter);
    ShipInfo stored(info);
    stored.name = chosen;
    ownedShips.insert_or_assign(chosen, std::move(stored));
    return chosen;
}

void Player::removeOwnedShip(const std::string& name)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    ownedShips.erase(name);
}

int Player::getNumOwnedShips() const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return int(ownedShips.size());
}

bool Player::ownsShip(const std::string& name) const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return ownedShips.contains(name);
}

void Player::setShipInfo(const std::string& name, const ShipInfo& info)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (ShipInfo* ship = findOwnedShip(name))
        *ship = info;
}

void Player::setShipSector(const std::string& name, const Coordinates& coordinates)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (ShipInfo* ship = findOwnedShip(name))
        ship->coordinates = coordinates;
}

void Player::setShipPlan(const std::string& name, const BlockPlan& plan)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (ShipInfo* ship = findOwnedShip(name))
        ship->setPlan(plan);
}

void Player::renameShip(const std::string& oldName, const std::string& newName)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const auto found = ownedShips.find(oldName);
    if (found == ownedShips.end())
        return;
    if (ownedShips.contains(newName))
        throw std::runtime_error("Entity already exists!");
    ShipInfo renamed(found->second);
    renamed.name = newName;
    ownedShips.erase(found);
    ownedShips.emplace(newName, std::move(renamed));
}

void Player::setShipTimeSincePayday(const std::string& name, float seconds)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (ShipInfo* ship = findOwnedShip(name))
        ship->timeSincePayday = seconds;
}

void Player::setShipCrewPayment(const std::string& name, int payment)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (ShipInfo* ship = findOwnedShip(name))
        ship->crewPayment = float(payment);
}

void Player::setShipCargo(const std::string& name, const std::string& cargo)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (ShipInfo* ship = findOwnedShip(name))
        ship->cargo = cargo;
}

void Player::setShipEntityType(const std::string& name, int entityType)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (ShipInfo* ship = findOwnedShip(name))
        ship->entityType = entityType;
}

bool Player::getShipInfo(const std::string& name, ShipInfo& out) const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const ShipInfo* ship = findOwnedShip(name);
    if (!ship)
        return false;
    out = *ship;
    return true;
}

Coordinates Player::getShipSector(const std::string& name) const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const ShipInfo* ship = findOwnedShip(name);
    return ship ? ship->coordinates : Coordinates();
}

std::shared_ptr<BlockPlan> Player::getShipPlan(const std::string& name) const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const ShipInfo* ship = findOwnedShip(name);
    return ship ? ship->plan : nullptr;
}

std::string Player::getShipName(const std::string& name) const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const ShipInfo* ship = findOwnedShip(name);
    return ship ? ship->name : std::string();
}

float Player::getShipTimeSincePayday(const std::string& name) const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const ShipInfo* ship = findOwnedShip(name);
    return ship ? ship->timeSincePayday : 0.0f;
}

int Player::getShipCrewPayment(const std::string& name) const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const ShipInfo* ship = findOwnedShip(name);
    // Streams and tables may have stored any float here.
    return ship ? truncateToInt32(double(ship->crewPayment)) : 0;
}

std::string Player::getShipCargo(const std::string& name) const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const ShipInfo* ship = findOwnedShip(name);
    return ship ? ship->cargo : std::string();
}

int Player::getShipEntityType(const std::string& name) const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const ShipInfo* ship = findOwnedShip(name);
    return ship ? ship->entityType : 0;
}

ShipInfo* Player::findOwnedShip(const std::string& name)
{
    return const_cast<ShipInfo*>(std::as_const(*this).findOwnedShip(name));
}

const ShipInfo* Player::findOwnedShip(const std::string& name) const
{
    const auto found = ownedShips.find(name);
    return found == ownedShips.end() ? nullptr : &found->second;
}

std::vector<std::string> Player::getOwnedShipNames() const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    std::vector<std::string> names;
    names.reserve(ownedShips.size());
    for (const auto& [key, info] : ownedShips)
        names.push_back(info.name);
    return names;
}

std::map<std::string, ShipInfo> Player::getOwnedShips() const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return ownedShips;
}

int Player::getNumMails() const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return int(mails.size());
}

int Player::addMail(const Mail& mail)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (mails.size() >= size_t(std::max(0, getMaxNumMails())))
        throw std::runtime_error("Maximum limit of mails reached");
    mails.push_back(mailWithOwnItems(mail));
    return int(mails.size() - 1);
}

Mail& Player::mailAt(int index)
{
    if (!isPlayerIndexBelow(index, mails.size()))
        throw std::runtime_error("Invalid index");
    return mails[size_t(uint32_t(index))];
}

void Player::removeMail(int index)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    mailAt(index);
    mails.erase(mails.begin() + std::ptrdiff_t(uint32_t(index)));
}

void Player::receiveMailAttachments(int index)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const int32_t attachedMoney = mailAt(index).money;
    receive(attachedMoney);
    // Looked up again after every call a derived player may have overridden.
    mailAt(index).money = 0;
    const Resources attachedResources = mailAt(index).resources;
    receive(attachedResources);
    mailAt(index).resources.reset();
    std::vector<std::shared_ptr<IInventoryItem>>& items = mailAt(index).items;
    while (!items.empty())
    {
        if (items.front())
            getInventory()->add(*items.front());
        items.erase(items.begin());
    }
}

void Player::setMailRead(int index)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    mailAt(index).read = true;
}

void Player::setMail(const Mail& mail, int index)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    mailAt(index) = mailWithOwnItems(mail);
}

bool Player::getMail(int index, Mail& out) const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (!isPlayerIndexBelow(index, mails.size()))
        return false;
    out = mailWithOwnItems(mails[size_t(uint32_t(index))]);
    return true;
}

std::vector<Mail> Player::getMails() const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    std::vector<Mail> copies;
    copies.reserve(mails.size());
    for (const Mail& mail : mails)
        copies.push_back(mailWithOwnItems(mail));
    return copies;
}

int Player::getNumColors() const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return int(colors.size());
}

int Player::addColor(const Color& color)
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const auto found = std::find(colors.begin(), colors.end(), color);
    if (found != colors.end())
        return int(found - colors.begin());
    colors.push_back(color);
    return int(colors.size() - 1);
}

Color Player::getColor(int index) const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (!isPlayerIndexBelow(index, colors.size()))
        throw std::runtime_error("Invalid index");
    return colors[size_t(uint32_t(index))];
}

std::vector<Color> Player::getColors() const
{
    PlayerLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return colors;
}

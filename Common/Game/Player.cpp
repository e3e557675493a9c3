/*
 * Keeps a player's money, material amounts and known sectors, with each operation under the
 * player's own lock. A payment or credit returns at once when resources are infinite; otherwise it
 * computes in 64 bits, holds the result to the int32 range and ends in clampMoneyAndResources,
 * which lifts negatives to 0. The helpers at the top do the arithmetic and take no lock, so they
 * rely on their caller's. Known sectors sit in a map keyed by each view's coordinates, and readers
 * get copies.
 */
#include "Player.h"

#include "Plans/Material.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace
{

// A sum or difference of two int32 values, held to the int32 range.
int32_t saturatedPlayerAmount(int64_t value)
{
    // Two amounts of 2000000000 make 4000000000 in 64 bits and come out as 2147483647.
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t playerAmountOf(const Resources& resources, size_t tier)
{
    // A list can be shorter than seven, so a tier it lacks reads as 0 instead of indexing past the
    // end.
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
    // The loop writes to own at every index of other, so own must be at least as long first.
    // Entries of own beyond the end of other stay as they are.
    growPlayerAmounts(own, other);
    for (size_t tier = 0; tier < other.getAmounts().size(); ++tier)
        own[int(tier)] = saturatedPlayerAmount(int64_t(own[int(tier)]) + sign * int64_t(other[int(tier)]));
}

// The change is 64 bits wide so that pay can negate even the smallest int32 amount without
// overflow.
void addPlayerAmount(Resources& own, const Material& material, int64_t change)
{
    // Checked before the list is touched, so a refused material leaves the amounts unchanged.
    const size_t tier = playerTierOf(material);
    if (own.getAmounts().size() <= tier)
        growPlayerAmounts(own, Resources());
    own[int(tier)] = saturatedPlayerAmount(int64_t(own[int(tier)]) + change);
}

} // namespace

Player::Player() = default;

Player::~Player() = default;

// Leaves money and resources as they are, so the balances count again once this is turned off. The
// two setters below work in either state.
void Player::setInfiniteResources(bool infinite)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    infiniteResources = infinite;
}

void Player::setMoney(int newMoney)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    money = newMoney;
    clampMoneyAndResources();
}

void Player::setResources(const Resources& newResources)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    resources = newResources;
    clampMoneyAndResources();
}

Resources Player::getResources() const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return resources;
}

bool Player::canPay(int amount) const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return hasInfiniteResources() || money >= amount;
}

// The tier is only checked when resources are not infinite, as the left test decides first; pay
// and receive return before the check in the same way.
bool Player::canPay(const Material& material, int amount) const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return hasInfiniteResources() || playerAmountOf(resources, playerTierOf(material)) >= amount;
}

bool Player::canPay(const Resources& cost) const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (hasInfiniteResources())
        return true;
    for (size_t tier = 0; tier < Resources::materialCount; ++tier)
        if (playerAmountOf(resources, tier) < playerAmountOf(cost, tier))
            return false;
    return true;
}

// The nested calls lock accessMutex again, which works because it is recursive. The outer lock
// keeps the balances from changing between the two tests.
bool Player::canPay(int amount, const Resources& cost) const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return hasInfiniteResources() || (canPay(amount) && canPay(cost));
}

// Does not ask canPay: paying 50 out of 30 gives -20 and then 0, and the caller is not told that
// 20 were missing.
void Player::pay(int amount)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (hasInfiniteResources())
        return;
    money = saturatedPlayerAmount(int64_t(money) - amount);
    clampMoneyAndResources();
}

void Player::pay(const Material& material, int amount)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (hasInfiniteResources())
        return;
    addPlayerAmount(resources, material, -int64_t(amount));
    clampMoneyAndResources();
}

void Player::pay(const Resources& cost)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (hasInfiniteResources())
        return;
    addPlayerAmounts(resources, cost, -1);
    clampMoneyAndResources();
}

void Player::pay(int amount, const Resources& cost)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (hasInfiniteResources())
        return;
    // The outer lock spans both calls, so another locked operation sees both parts paid or
    // neither.
    pay(amount);
    pay(cost);
}

void Player::receive(int amount)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (hasInfiniteResources())
        return;
    money = saturatedPlayerAmount(int64_t(money) + amount);
    clampMoneyAndResources();
}

void Player::receive(const Material& material, int amount)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (hasInfiniteResources())
        return;
    addPlayerAmount(resources, material, amount);
    clampMoneyAndResources();
}

void Player::receive(const Resources& income)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (hasInfiniteResources())
        return;
    addPlayerAmounts(resources, income, 1);
    clampMoneyAndResources();
}

void Player::receive(int amount, const Resources& income)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    if (hasInfiniteResources())
        return;
    receive(amount);
    receive(income);
}

// Has to follow each change of a balance, because the int32 range that the sums are held to still
// includes negative values.
void Player::clampMoneyAndResources()
{
    if (money < 0)
        money = 0;
    resources.clampNegative();
}

// Adds the sector or replaces the view held for the same coordinates, while updateKnownSector
// ignores a sector that is not known yet.
void Player::setKnownSector(const SectorView& view)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    knownSectors.insert_or_assign(view.coordinates, view);
}

void Player::updateKnownSector(const SectorView& view)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const auto found = knownSectors.find(view.coordinates);
    if (found != knownSectors.end())
        found->second = view;
}

void Player::forgetSector(const Coordinates& coordinates)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    knownSectors.erase(coordinates);
}

// When the result is false, out keeps what the caller had in it.
bool Player::getKnownSector(const Coordinates& coordinates, SectorView& out) const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const auto found = knownSectors.find(coordinates);
    if (found == knownSectors.end())
        return false;
    out = found->second;
    return true;
}

bool Player::knowsSector(const Coordinates& coordinates) const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return knownSectors.contains(coordinates);
}

// Changes the object that getCurrentSector returns by reference, so a reference taken earlier
// shows the new sector too.
void Player::setCurrentSector(const Coordinates& coordinates)
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    currentSector = coordinates;
}

// Copies the views under the lock, so the returned list does not change when sectors are learned
// or forgotten later.
std::vector<SectorView> Player::getKnownSectors() const
{
    AccessLock lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    std::vector<SectorView> views;
    views.reserve(knownSectors.size());
    for (const auto& [coordinates, view] : knownSectors)
        views.push_back(view);
    return views;
}

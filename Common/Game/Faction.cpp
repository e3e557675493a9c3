/*
 * Keeps a faction's relations, named craft styles and appearance, and puts generated turrets into
 * its inventory; money and resource operations have constant or empty bodies. Creating a style by
 * name derives a Random from the faction's identity and passes it to the overload that does the
 * work. That overload draws the appearance if there are no styles yet, describes the craft within
 * that appearance, generates the style and stores it. The describing functions read the flags and
 * colours, so the appearance has to be settled before them. Public operations nest under one
 * recursive lock.
 */
#include "Faction.h"

#include "Game/GalaxyScript.h"
#include "Game/Inventory/Inventory.h"
#include "Game/TurretGenerator.h"
#include "Game/TurretTemplate.h"
#include "Game/WeaponType.h"
#include "Generation/CraftStyleDescription.h"
#include "Generation/CraftStyleDescriptions.h"
#include "Generation/CraftStyleGenerator.h"
#include "Generation/GenerateCraftStyle.h"
#include "Persistence/CoordinatesEncoding.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataStreamHash.h"
#include "Plans/Material.h"
#include "Plans/Resources.h"
#include "Utilities/Random.h"
#include "Utilities/TrackedMutex.h"

#include <algorithm>
#include <stdexcept>

namespace
{

// Element kinds of a style description that the appearance flags govern.
constexpr int factionSpikeKind = 4;
// These kind numbers must match those that the style descriptions use, since removal goes by
// number alone.
constexpr int factionDiskKind = 6;

void removeFactionElementKind(CraftStyleDescription& description, int kind)
{
    description.kinds.remove(kind);
}

// Equal stream contents give an equal seed and so the same sequence of draws. The order in which
// callers write their fields is therefore part of the result.
Random factionRandomOf(const DataStream& stream)
{
    return Random(Seed(uint64_t(hashDataStream(stream, 0).value)));
}

// The names come out in ascending order, because the map is sorted by name.
std::vector<std::string> factionStyleNames(const std::map<std::string, CraftStyle>& styles)
{
    std::vector<std::string> names;
    names.reserve(styles.size());
    for (const auto& [name, style] : styles)
        names.push_back(name);
    return names;
}

// When the name is unknown, out keeps what it held, so callers must check the result before using
// it.
bool copyFactionStyle(const std::map<std::string, CraftStyle>& styles, const std::string& name, CraftStyle& out)
{
    const auto found = styles.find(name);
    if (found == styles.end())
        return false;
    out = found->second;
    return true;
}

} // namespace

// The inventory is created here so that getInventory has an object to return from the start.
Faction::Faction() : inventory(std::make_shared<Inventory>()) {}

Faction::~Faction() = default;

ScriptAPI& Faction::getScriptAPI()
{
    // Attaching scripts needs this API, so a derived class that carries scripts has to override
    // it.
    throw std::runtime_error("not implemented");
}

// A plain faction's resources are infinite: nothing is counted.

bool Faction::hasInfiniteResources() const
{
    return true;
}

// The setters discard their argument, which keeps getMoney at 0 and canPay at true whatever was
// set.
void Faction::setInfiniteResources(bool) {}
void Faction::setMoney(int) {}
void Faction::setResources(const Resources&) {}

int Faction::getMoney() const
{
    return 0;
}

Resources Faction::getResources() const
{
    return Resources();
}

bool Faction::canPay(int) const
{
    return true;
}

bool Faction::canPay(const Material&, int) const
{
    return true;
}

bool Faction::canPay(const Resources&) const
{
    return true;
}

bool Faction::canPay(int, const Resources&) const
{
    return true;
}

// Empty on purpose: a caller may run its usual canPay and pay sequence on any faction, and here
// nothing is deducted.
void Faction::pay(int) {}
void Faction::pay(const Material&, int) {}
void Faction::pay(const Resources&) {}
void Faction::pay(int, const Resources&) {}
void Faction::receive(int) {}
void Faction::receive(const Material&, int) {}
void Faction::receive(const Resources&) {}
void Faction::receive(int, const Resources&) {}

int Faction::getRelation(int factionIndex) const
{
    if (factionIndex == index)
        return highestRelation;
    TrackedMutex<std::recursive_mutex> lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const auto found = relations.find(factionIndex);
    // A faction without an entry and one with a stored level of 0 both give 0; knowsFaction tells
    // them apart.
    return found == relations.end() ? 0 : found->second.level;
}

void Faction::setRelation(int factionIndex, int level)
{
    TrackedMutex<std::recursive_mutex> lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    // Leaving here keeps the own index out of the map, in line with getRelation, which answers for
    // it without a lookup.
    if (factionIndex == index)
        return;
    // A level of 150000 is stored as 100000. Assigning replaces an earlier entry, and setting 0
    // still creates one, so the faction counts as known afterwards.
    relations[factionIndex] = Relation(factionIndex, std::clamp(level, lowestRelation, highestRelation));
}

bool Faction::knowsFaction(int factionIndex) const
{
    if (factionIndex == index)
        return true;
    TrackedMutex<std::recursive_mutex> lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return relations.contains(factionIndex);
}

bool Faction::getShipStyle(const std::string& name, CraftStyle& out) const
{
    // The lock covers the whole copy, so another thread can't replace the style while it is being
    // copied out.
    TrackedMutex<std::recursive_mutex> lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return copyFactionStyle(shipStyles, name, out);
}

bool Faction::getStationStyle(const std::string& name, CraftStyle& out) const
{
    TrackedMutex<std::recursive_mutex> lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return copyFactionStyle(stationStyles, name, out);
}

std::vector<std::string> Faction::getStationStyleNames() const
{
    TrackedMutex<std::recursive_mutex> lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return factionStyleNames(stationStyles);
}

std::vector<std::string> Faction::getShipStyleNames() const
{
    TrackedMutex<std::recursive_mutex> lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return factionStyleNames(shipStyles);
}

void Faction::addStationStyle(const std::string& name, const CraftStyle& style)
{
    TrackedMutex<std::recursive_mutex> lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    // try_emplace keeps an existing style of the same name and ignores the new one, unlike
    // createStationStyle, which replaces it.
    stationStyles.try_emplace(name, style);
}

void Faction::addShipStyle(const std::string& name, const CraftStyle& style)
{
    TrackedMutex<std::recursive_mutex> lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    shipStyles.try_emplace(name, style);
}

void Faction::createStationStyle(const std::string& name)
{
    TrackedMutex<std::recursive_mutex> lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    Random random = styleRandom(name);
    // The overload takes accessMutex again on the same thread, which works only because the mutex
    // is recursive.
    createStationStyle(name, random);
}

void Faction::createShipStyle(const std::string& name)
{
    TrackedMutex<std::recursive_mutex> lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    Random random = styleRandom(name);
    createShipStyle(name, random);
}

void Faction::createStationStyle(const std::string& name, Random& random)
{
    TrackedMutex<std::recursive_mutex> lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    // Both maps must be empty, so a style of either kind, including one put in by addShipStyle or
    // addStationStyle, prevents the drawing. The appearance uses a Random of its own, so the
    // caller's sequence is the same whether or not this runs.
    if (stationStyles.empty() && shipStyles.empty())
        initializeAppearance();
    const CraftStyleDescription description = describeStationStyle(random);
    CraftStyleGenerator generator(random, description);
    // Creating a style under an existing name replaces it.
    stationStyles.insert_or_assign(name, generateCraftStyle(generator));
}

void Faction::createShipStyle(const std::string& name, Random& random)
{
    TrackedMutex<std::recursive_mutex> lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    // The same condition as for stations, because ships and stations share one appearance:
    // whichever kind is created first settles it for both.
    if (stationStyles.empty() && shipStyles.empty())
        initializeAppearance();
    const CraftStyleDescription description = describeShipStyle(random);
    CraftStyleGenerator generator(random, description);
    shipStyles.insert_or_assign(name, generateCraftStyle(generator));
}

void Faction::addRandomArmedTurret(Random& random, float dps, int techLevel)
{
    TrackedMutex<std::recursive_mutex> lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    const std::vector<int> types = armedWeaponTypes();
    // Checked before the draw, because an empty list would pass a bound of -1 to getInt.
    if (types.empty())
        throw std::invalid_argument("collection is empty");
    const int weaponType = types[size_t(random.getInt(int32_t(types.size() - 1)))];
    addGeneratedTurret(random, weaponType, dps, techLevel);
}

void Faction::addRandomMiningTurret(Random& random, float dps, int techLevel)
{
    TrackedMutex<std::recursive_mutex> lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    // With the weapon type fixed there is one draw less than for an armed turret, so the same
    // Random gives different materials in the two methods.
    addGeneratedTurret(random, int(WeaponType::MiningLaser), dps, techLevel);
}

void Faction::addGeneratedTurret(Random& random, int weaponType, float dps, int techLevel)
{
    // The index drawn from the home sector's probabilities becomes the material's number. It must
    // be drawn before the generator starts, or the same Random would yield other turrets.
    const Material material(int32_t(random.getIndex(getMaterialProbabilities(homeSector))));
    TurretGenerator generator(random);
    const TurretTemplate turret = generator.generateWithRandomRarity(weaponType, dps, techLevel, material);
    // Goes through the virtual getInventory and not the member, so a derived class that overrides
    // it receives the turret in its own inventory.
    getInventory()->add(turret);
}

void Faction::initializeAppearance()
{
    DataStream identity;
    // Nothing but these three fields feeds the seed. Changing one of them, or their order, changes
    // the appearance that is drawn.
    identity << index << name << homeSector;
    Random random = factionRandomOf(identity);

    CraftStyleDescription description;
    // This takes its draws before the flags are tested, so a change in how many draws the
    // description makes also changes the flags.
    makeStationStyleDescription(description, random);
    blockShape = description.baseSize;
    color1 = description.color1;
    color2 = description.color2;
    color3 = description.color3;

    // Each draw is made whatever the flag, so the draws stay in step; a flag
    // once on stays on.
    stationSpikes = random.test(0.6f) || stationSpikes;
    stationDisks = random.test(0.6f) || stationDisks;
    stationRings = random.test(0.6f) || stationRings;
    // Ship rings are tested before ship spikes; swapping the two would exchange their outcomes for
    // existing factions.
    shipRings = random.test(0.5f) || shipRings;
    shipSpikes = random.test(0.5f) || shipSpikes;
}

CraftStyleDescription Faction::describeStationStyle(Random& random) const
{
    CraftStyleDescription description;
    // The whole description is drawn first and restricted afterwards. The flags therefore don't
    // affect how many values are taken from the Random at this step.
    makeStationStyleDescription(description, random);
    if (!stationDisks)
        removeFactionElementKind(description, factionDiskKind);
    if (!stationSpikes)
        removeFactionElementKind(description, factionSpikeKind);
    if (!stationRings)
        description.allowRings = false;
    // Overwrites the drawn shape and colours, so stations of one faction share them even though
    // each style comes from a different Random.
    description.baseSize = blockShape;
    description.color1 = color1;
    description.color2 = color2;
    description.color3 = color3;
    return description;
}

CraftStyleDescription Faction::describeShipStyle(Random& random) const
{
    CraftStyleDescription description;
    makeShipStyleDescription(description, random, true);
    if (!shipSpikes)
        removeFactionElementKind(description, factionSpikeKind);
    if (!shipRings)
        description.allowRings = false;
    // Only the colours are overwritten; the block shape stays as drawn and can differ between ship
    // styles.
    description.color1 = color1;
    description.color2 = color2;
    description.color3 = color3;
    return description;
}

std::map<int, Relation> Faction::getRelations() const
{
    TrackedMutex<std::recursive_mutex> lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    // Returned by value while the lock is held, so the caller can go through the copy without
    // locking and won't see later changes.
    return relations;
}

std::map<std::string, CraftStyle> Faction::getShipStyles() const
{
    TrackedMutex<std::recursive_mutex> lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return shipStyles;
}

std::map<std::string, CraftStyle> Faction::getStationStyles() const
{
    TrackedMutex<std::recursive_mutex> lock(accessMutex, TRACKED_LOCK_SITE, "accessMutex");
    return stationStyles;
}

Random Faction::styleRandom(const std::string& styleName) const
{
    DataStream identity;
    // The style name gives each style its own sequence, while name and index separate factions
    // that use the same style names. The home sector is not part of this seed and influences
    // styles only through the appearance.
    identity << name << index << styleName;
    return factionRandomOf(identity);
}

/*
 * Keeps the craft's turret list in step with its child entities and decides which of the turrets
 * may work. The list changes only through child registration: addTurret and destroyTurret ask the
 * scene to create or delete an entity, and the children callbacks then add or remove the
 * component. Slot limits come from the bonuses callback and are compared with the turrets listed
 * at the time of the question, so no running count has to be maintained. Every update writes the
 * results into the turrets themselves, as manned and groupActive.
 */
#include "Turrets.h"

#include "Components/ComponentRegistrar.h"
#include "Components/ControlUnit.h"
#include "Components/Crew.h"
#include "Components/Entity.h"
#include "Components/LocalPositioner.h"
#include "Components/Owner.h"
#include "Components/ParentEntity.h"
#include "Components/Turret.h"
#include "Components/TurretDescriptor.h"
#include "Components/Weapons.h"
#include "Game/TurretTemplate.h"
#include "Scene/Scene.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace cp
{

Turrets::Turrets(Entity* owner) : EnergyConsumer(owner, componentType)
{
}

// The original's turrets are entities of the original: the copy lists those
// that register with its own entity's children.
Turrets::Turrets(const Turrets& other)
    : EnergyConsumer(other), Plan::ChangeCallbackReceiver(),
      Durability::DestroyedCallbackReceiver(), Children::ChildRegistrationReceiver(), StatsBonuses::ChangeReceiver(),
      unarmedSlots(other.unarmedSlots), armedSlots(other.armedSlots), arbitrarySlots(other.arbitrarySlots)
{
}

void Turrets::initialize()
{
    Entity* entity = getEntity();
    if (!entity)
        return;
    // Plan, durability and children are fetched with the strict lookup, while stats bonuses are
    // optional: without them onBonusesChanged is not registered and the slot counts stay as they
    // are.
    entity->get<Plan>().changeReceivers.insert(this);
    entity->get<Durability>().destroyedReceivers.insert(this);
    entity->get<Children>().receivers.insert(this);
    if (StatsBonuses* bonuses = entity->tryGet<StatsBonuses>())
        bonuses->receivers.insert(this);
}

void Turrets::onSceneChanged(Scene*, Scene*)
{
    registerForUpdate();
}

bool Turrets::hasWeakUpdate() const
{
    return true;
}

BaseComponent* Turrets::clone() const
{
    return new Turrets(*this);
}

double Turrets::getRequiredEnergy() const
{
    double sum = 0.0;
    for (Turret* turret : turrets)
        sum += turret->getWeapons().getRequiredEnergy();
    return sum;
}

std::string Turrets::getName() const
{
    return "Turrets";
}

std::string Turrets::getIcon() const
{
    return "data/textures/icons/turret.png";
}

int Turrets::getDefaultPriority() const
{
    return 1;
}

// Iterates a copy: a receiver may register or remove turrets meanwhile.
void Turrets::onBlockPlanChanged(Plan& plan)
{
    const std::vector<Turret*> listed = turrets;
    for (Turret* turret : listed)
        if (plan.getBlock(turret->part) == nullptr)
            destroyTurret(*turret);
}

void Turrets::onDestroyed(Durability&)
{
    const std::vector<Turret*> listed = turrets;
    for (Turret* turret : listed)
        destroyTurret(*turret);
}

void Turrets::destroyTurret(Turret& turret)
{
    // The list itself is not touched here; onChildUnregistered drops the turret later, so the
    // receivers below still find it listed.
    turret.notifyDestroyed();
    if (Scene* scene = getScene())
        scene->deleteEntity(turret.getEntity());
    for (DestroyedCallbackReceiver* receiver : turretDestroyedReceivers)
        receiver->onTurretDestroyed(*this, turret);
}

void Turrets::onChildRegistered(Children&, Entity* child)
{
    if (Turret* turret = child->tryGet<Turret>())
        registerTurret(turret);
}

void Turrets::onChildUnregistered(Children&, Entity* child)
{
    if (Turret* turret = child->tryGet<Turret>())
        removeTurret(turret);
}

void Turrets::onBonusesChanged(StatsBonuses& bonuses)
{
    // Each stat is boosted from a base of 1 and the fraction is cut off, so a boosted value of 3.9
    // gives 3 slots.
    arbitrarySlots = int(bonuses.getBoostedValue(arbitrarySlotsStat, 1.0f));
    unarmedSlots = int(bonuses.getBoostedValue(unarmedSlotsStat, 1.0f));
    armedSlots = int(bonuses.getBoostedValue(armedSlotsStat, 1.0f));
}

Entity* Turrets::addTurret(const TurretTemplate& blueprint, const Matrix& local, int part)
{
    Scene* scene = getScene();
    if (scene == nullptr)
        return nullptr;
    // The faction is read before anything is built, so a missing owner throws with nothing
    // created.
    const int faction = getEntity()->get<Owner>().getFactionIndex();
    TurretDescriptor descriptor(blueprint);
    // Faction, parent, position and block are all set on the descriptor, so the entity already has
    // them when the scene creates it.
    descriptor.get<Owner>().setFactionIndex(faction);
    descriptor.get<ParentEntity>().setParent(getEntity());
    descriptor.get<LocalPositioner>().setLocalTransform(local);
    descriptor.get<Turret>().part = part;
    return scene->createEntity(descriptor);
}

void Turrets::registerTurret(Turret* turret)
{
    // A turret that is already listed returns here, so the added receivers hear of it once per
    // listing.
    if (std::find(turrets.begin(), turrets.end(), turret) != turrets.end())
        return;
    turrets.push_back(turret);
    // Sorting makes the order independent of the order of registration: turrets 12 and 7,
    // registered in that order, are listed as 7, 12. shareCrew relies on this for its priority. It
    // is done before the receivers are told, so they see the final order.
    std::sort(turrets.begin(), turrets.end(),
              [](const Turret* a, const Turret* b) { return a->getEntity()->getIndex() < b->getEntity()->getIndex(); });
    for (AddedCallbackReceiver* receiver : addedReceivers)
        receiver->onTurretAdded(*this, *turret);
}

void Turrets::removeTurret(Turret* turret)
{
    turrets.erase(std::remove(turrets.begin(), turrets.end(), turret), turrets.end());
}

int Turrets::getNumArmedTurrets() const
{
    return int(std::count_if(turrets.begin(), turrets.end(), [](Turret* t) { return t->getWeapons().isArmed(); }));
}

int Turrets::getNumUnarmedTurrets() const
{
    return int(std::count_if(turrets.begin(), turrets.end(), [](Turret* t) { return t->getWeapons().isUnarmed(); }));
}

int Turrets::armedLeft() const
{
    // Left negative on purpose: 2 slots with 3 armed turrets give -1, which
    // getFreeArbitraryTurrets takes as one arbitrary slot used.
    return armedSlots - getNumArmedTurrets();
}

int Turrets::unarmedLeft() const
{
    return unarmedSlots - getNumUnarmedTurrets();
}

int Turrets::getFreeArbitraryTurrets() const
{
    // Only overdrafts count, as min(0, ...) drops unused slots of either kind. With 1 arbitrary
    // slot, armed left -1 and unarmed left 1, the sum is 1 - 1 + 0 = 0, so no arbitrary slot is
    // free, though getFreeUnarmedTurrets still gives 1 + 0 = 1.
    return std::max(0, arbitrarySlots + std::min(0, armedLeft()) + std::min(0, unarmedLeft()));
}

int Turrets::getFreeArmedTurrets() const
{
    return std::max(0, armedLeft()) + getFreeArbitraryTurrets();
}

int Turrets::getFreeUnarmedTurrets() const
{
    return std::max(0, unarmedLeft()) + getFreeArbitraryTurrets();
}

bool Turrets::isTurretAllowed(const TurretTemplate& candidate) const
{
    // The armed test comes first, so a template with both kinds of weapons is judged by the armed
    // slots alone.
    const Weapons& weapons = candidate.getWeapons();
    if (weapons.isArmed())
        return getFreeArmedTurrets() > 0;
    if (weapons.isUnarmed())
        return getFreeUnarmedTurrets() > 0;
    return false;
}

void Turrets::update(float)
{
    shareCrew();
    applyGroups();
}

namespace
{

// Members per profession. The spare crew is rebuilt every frame for every
// armed craft, so it lives in a plain array rather than in a crew's map.
using TurretCrewPool = std::array<uint64_t, 13>;

void addToTurretCrewPool(TurretCrewPool& pool, const Crew& crew)
{
    // Professions that fail the check are skipped, because the profession's number serves as the
    // array index.
    for (const auto& [profession, count] : crew.getMemberMap())
        if (Crew::isValidProfession(profession))
            pool[size_t(profession)] += count;
}

// Takes the crew out of the pool when the pool holds all of it.
bool takeFromTurretCrewPool(TurretCrewPool& pool, const Crew& crew)
{
    // The whole crew is checked before anything is subtracted, so a refused turret leaves the pool
    // as it was and the unsigned counts cannot wrap below 0. An empty crew passes both loops and
    // returns true.
    for (const auto& [profession, count] : crew.getMemberMap())
        if (!Crew::isValidProfession(profession) || pool[size_t(profession)] < count)
            return false;
    for (const auto& [profession, count] : crew.getMemberMap())
        pool[size_t(profession)] -= count;
    return true;
}

// What the craft needs besides its turrets is kept back; the rest is spare.
// The required crew counts the turret crews, so they are taken out of it
// first (never below 0 per profession).
TurretCrewPool spareCrewOf(const Crew& shipCrew, const std::vector<Turret*>& turrets)
{
    // Per profession: with 10 members aboard, 8 required and 3 of those for turrets, 8 - 3 = 5 are
    // needed elsewhere and 10 - 5 = 5 are spare. With only 4 aboard, min(4, 5) = 4 is subtracted
    // and the spare is 0; the min calls keep the unsigned differences from wrapping.
    TurretCrewPool turretCrews{};
    for (const Turret* turret : turrets)
        if (const Crew* crew = turret->getEntity()->tryGet<Crew>())
            addToTurretCrewPool(turretCrews, *crew);
    const Crew required = shipCrew.getRequiredCrew();
    TurretCrewPool needed{};
    for (const auto& [profession, count] : required.getMemberMap())
        if (Crew::isValidProfession(profession))
            needed[size_t(profession)] = count - std::min<uint64_t>(count, turretCrews[size_t(profession)]);
    TurretCrewPool spare{};
    for (const auto& [profession, count] : shipCrew.getMemberMap())
        if (Crew::isValidProfession(profession))
            spare[size_t(profession)] = count - std::min<uint64_t>(count, needed[size_t(profession)]);
    return spare;
}

} // namespace

// The spare crew goes to the turrets in list order, so lower entity indices
// are manned first; a craft without crew mans only turrets with empty crews.
void Turrets::shareCrew()
{
    const Crew* shipCrew = getEntity()->tryGet<Crew>();
    TurretCrewPool spare = shipCrew ? spareCrewOf(*shipCrew, turrets) : TurretCrewPool{};
    // The pool shrinks from turret to turret, and a refusal does not end the loop. With 5 spare
    // members of one profession and crews of 3, 3 and 2, the first turret leaves 2, the second
    // goes unmanned and the third takes the last 2.
    for (Turret* turret : turrets)
        turret->manned = takeFromTurretCrewPool(spare, turret->getEntity()->get<Crew>());
}

void Turrets::applyGroups()
{
    // Without a control unit the groupActive flags keep their last values.
    const ControlUnit* unit = getEntity()->tryGet<ControlUnit>();
    if (!unit)
        return;
    for (Turret* turret : turrets)
    {
        const int group = turret->group;
        // Group -1 is active whatever the unit selects; groups 0 to 9 each test one bit, so group
        // 3 tests 1 << 3 = 8. The range check stands before the shift, which would be undefined
        // for a negative group, and other numbers are inactive.
        turret->groupActive = group == -1 || (group >= 0 && group <= 9 && (unit->weaponGroups & (1 << group)) != 0);
    }
}

} // namespace cp

const cp::ComponentRegistrar<cp::Turrets> turretsInFactory(cp::ComponentType::Turrets);

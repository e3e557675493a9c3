/*
 * Holds the entities and shots of one sector and keeps several indexes over the entities in step:
 * by number, type, component and place in the octree. insertEntity fills these indexes and
 * removeEntity empties them, each telling the registered receivers once the indexes are settled.
 * deleteEntity merely marks an entity and stops its updates; collectGarbage later takes it out and
 * frees it. Components registered for updates sit in sets of their own, with a separate set for
 * those whose entity is awake, and deferred updates wait in a heap.
 */
#include "Scene.h"

#include "Components/BaseComponent.h"
#include "Components/BoundingSphere.h"
#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Components/Name.h"
#include "Components/Owner.h"
#include "Components/Scripts.h"
#include "Scene/Octree.h"
#include "Scene/Shot.h"
#include "Scripting/GameScript.h"
#include "Scripting/SceneNaming.h"
#include "Utilities/Profiler.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <utility>

// The octree's root is centred on the origin and reaches 5000 along each axis in both directions.
// Nine halvings give a smallest cube of 10000 / 512, about 19.5. Entities beyond the root cube are
// still found, as the root node holds them.
Scene::Scene(IGameContext* context, const Coordinates& sector)
    : context(context), sector(sector),
      octree(std::make_unique<Octree<Entity*>>(glm::vec3(0.0f), glm::vec3(10000.0f), 9)),
      profiler(std::make_unique<Profiler>())
{
    scene = this;
}

Scene::~Scene()
{
    clearScripts();
    // The subclass part is gone already, so the scene's own removal runs,
    // not an override.
    const EntitySet held = entities;
    // The walk uses a copy because removeEntity erases from entities, which would invalidate the
    // iterator. Removal must precede the delete, since it reads the entity's components.
    for (Entity* member : held)
    {
        Scene::removeEntity(member);
        delete member;
    }
    for (Shot* shot : shots)
        delete shot;
}

void Scene::clear()
{
    clearScripts();
    // Left alone, old shots would fly on with the craft and faction numbers
    // of entities that are gone, and hit whatever takes those numbers next.
    deleteAllShots();
    // Copied for the same reason as in the destructor, but here the call below may reach a
    // subclass's override.
    const EntitySet held = entities;
    for (Entity* member : held)
    {
        removeEntity(member);
        delete member;
    }
}

std::vector<std::string> Scene::getScriptPathCandidates(const std::string& path) const
{
    // Two folders, two separators and two suffixes give eight candidates, the sector folder first.
    // For "a" they begin data/scripts/sector/a, data/scripts/sector/a.lua, data/scripts/sectora;
    // the empty separator suits a path that brings its own leading slash.
    std::vector<std::string> candidates;
    for (const char* folder : {"data/scripts/sector", "data/scripts/events"})
        for (const char* separator : {"/", ""})
            for (const char* suffix : {"", ".lua"})
                candidates.push_back(std::string(folder) + separator + path + suffix);
    for (std::string& general : Scriptable::getScriptPathCandidates(path))
        candidates.push_back(std::move(general));
    return candidates;
}

void Scene::collectGarbage()
{
    // Deleting an entity can mark others. The exchange leaves an empty set to collect those marks
    // while this pass is walked, and the loop goes on until a pass adds none.
    while (!markedForDeletion.empty())
    {
        const EntitySet pass = std::exchange(markedForDeletion, {});
        for (Entity* marked : pass)
            deleteEntityNow(marked);
    }
}

void Scene::deleteEntityNow(Entity* member)
{
    // An entity can have left the scene after it was marked. Just the address is compared here, so
    // the pointer is not followed before its membership is known.
    if (entities.count(member) == 0)
        return;
    // Components are deactivated while the entity is still filed and still has its scene;
    // removeEntity ends both.
    member->deactivateComponents();
    removeEntity(member);
    delete member;
}

void Scene::addEntity(Entity* added)
{
    // Set before filing, so that receivers called from insertEntity are handed an entity that
    // already knows its scene.
    added->setScene(this);
    insertEntity(added);
}

void Scene::insertEntity(Entity* added)
{
    // Looked up before anything is filed, so an entity without a type is
    // refused with the scene unchanged.
    const int entityType = entityTypeOf(*added);
    // All indexes are filled before the receivers are told, so a receiver that queries the scene
    // finds the new entity. An entity without a bounding sphere is left out of the octree until
    // updateInOctree files it.
    entities.insert(added);
    entitiesByIndex[added->getIndex()] = added;
    fileByTypes(added, entityType);
    if (const cp::BoundingSphere* bounds = added->tryGet<cp::BoundingSphere>())
        octree->insert(added, bounds->getSphere());
    notifyEntityAdded(added);
    wakeUp(added);
}

void Scene::removeEntity(Entity* removed)
{
    // Read while the entity is still whole and before any index is touched, because unfileByTypes
    // needs it further down.
    const int entityType = entityTypeOf(*removed);
    detachScriptsFrom(removed);
    putToSleep(removed);
    entities.erase(removed);
    unfileByTypes(removed, entityType);
    // Another entity may have taken over this number in insertEntity, so the slot is cleared only
    // if it still points to the one being removed.
    const auto filed = entitiesByIndex.find(removed->getIndex());
    if (filed != entitiesByIndex.end() && filed->second == removed)
        entitiesByIndex.erase(filed);
    octree->remove(removed);
    // Receivers hear of the removal when queries no longer find the entity, but while its
    // components and scene pointer are intact. The entity's own receivers are forgotten
    // afterwards, so they are told as well.
    notifyEntityRemoved(removed);
    forgetComponents(*removed);
    removed->setScene(nullptr);
}

// The entity stays in the indexes, so lookups still return it until collectGarbage runs. Marking
// twice is harmless because the marks form a set.
void Scene::deleteEntity(Entity* marked)
{
    putToSleep(marked);
    unregisterComponents(*marked);
    markedForDeletion.insert(marked);
}

void Scene::wakeUp(Entity* woken)
{
    noteUpdateSetsChanged();
    // A marked entity must not get back into the awake sets that deleteEntity took it out of.
    if (markedForDeletion.count(woken) > 0)
        return;
    awakeEntities.insert(woken);
    // Only components registered for awake updates are copied over; the registration itself stays,
    // so the entity can sleep and wake repeatedly.
    for (const auto& [type, component] : woken->getComponents())
        if (awakeUpdateRegistrations[type].count(component) > 0)
            awakeUpdates[type].insert(component);
}

void Scene::putToSleep(Entity* sleeper)
{
    noteUpdateSetsChanged();
    awakeEntities.erase(sleeper);
    for (const auto& [type, component] : sleeper->getComponents())
        awakeUpdates[type].erase(component);
}

Entity* Scene::getEntity(int index) const
{
    const auto found = entitiesByIndex.find(index);
    return found == entitiesByIndex.end() ? nullptr : found->second;
}

void Scene::detachScriptsFrom(Entity* entity)
{
    // Scene scripts come first, then those held by other entities. Scripts that are not a
    // GameScript are passed over.
    for (const auto& [index, script] : getScripts())
        if (auto* gameScript = dynamic_cast<GameScript*>(script))
            gameScript->detachFromEntity(entity);
    const auto scriptComponents = componentsByType.find(static_cast<int>(cp::ComponentType::Scripts));
    if (scriptComponents == componentsByType.end())
        return;
    // A copy keeps the walk valid should a detach change the index.
    const ComponentSet holders = scriptComponents->second;
    for (cp::BaseComponent* component : holders)
    {
        auto* holder = dynamic_cast<cp::Scripts*>(component);
        // The entity's own scripts are left attached to it.
        if (holder == nullptr || holder->getEntity() == entity)
            continue;
        for (const auto& [index, script] : holder->getScripts())
            if (auto* gameScript = dynamic_cast<GameScript*>(script))
                gameScript->detachFromEntity(entity);
    }
}

int Scene::entityTypeOf(const Entity& entity)
{
    return entity.get<cp::EntityType>().getEntityType();
}

void Scene::fileByTypes(Entity* entity, int entityType)
{
    entitiesByType[entityType].insert(entity);
    for (const auto& [type, component] : entity->getComponents())
    {
        entitiesByComponent[type].insert(entity);
        componentsByType[type].insert(component);
    }
}

// Walks the components the entity holds now, so one dropped since fileByTypes would keep its place
// in these sets unless it is unfiled separately.
void Scene::unfileByTypes(Entity* entity, int entityType)
{
    entitiesByType[entityType].erase(entity);
    for (const auto& [type, component] : entity->getComponents())
    {
        entitiesByComponent[type].erase(entity);
        componentsByType[type].erase(component);
    }
}

namespace
{

// Looks the key up with find, so asking for an unknown type adds no empty set. The result is a
// copy in address order; callers may change the scene while walking it, but should not rely on the
// order between runs.
template <typename Item>
std::vector<Item*> copyOfSet(const std::map<int, std::set<Item*>>& sets, int key)
{
    const auto found = sets.find(key);
    if (found == sets.end())
        return {};
    return {found->second.begin(), found->second.end()};
}

} // namespace

std::vector<Entity*> Scene::getEntitiesByType(int entityType) const
{
    return copyOfSet(entitiesByType, entityType);
}

std::vector<Entity*> Scene::getEntitiesWithComponent(int componentType) const
{
    return copyOfSet(entitiesByComponent, componentType);
}

std::vector<cp::BaseComponent*> Scene::getComponentsOfType(int componentType) const
{
    return copyOfSet(componentsByType, componentType);
}

std::vector<Entity*> Scene::getEntitiesWithComponents(const std::vector<int>& types) const
{
    if (types.empty())
        throw std::invalid_argument("types must not be empty");
    std::vector<Entity*> found = getEntitiesWithComponent(types.front());
    // The first type comes from the index and the rest are checked per candidate, so naming the
    // rarest type first shortens the scan. A null component counts as absent. With a single type
    // the inner range is empty and all candidates stay.
    std::erase_if(found,
                  [&types](const Entity* candidate)
                  {
                      return std::any_of(types.begin() + 1, types.end(),
                                         [candidate](int type)
                                         {
                                             const auto found = candidate->getComponents().find(type);
                                             return found == candidate->getComponents().end() ||
                                                    found->second == nullptr;
                                         });
                  });
    return found;
}

std::vector<Entity*> Scene::getEntitiesOfFaction(int factionIndex) const
{
    std::vector<Entity*> found = getEntitiesWithComponent(static_cast<int>(cp::ComponentType::Owner));
    std::erase_if(found, [factionIndex](const Entity* candidate)
                  { return candidate->get<cp::Owner>().getFactionIndex() != factionIndex; });
    return found;
}

Entity* Scene::findEntity(int factionIndex, const std::string& name) const
{
    // Scans all entities that have both components and returns the first match, so among
    // duplicates the address order decides.
    const std::vector<int> types{static_cast<int>(cp::ComponentType::Name), static_cast<int>(cp::ComponentType::Owner)};
    for (Entity* candidate : getEntitiesWithComponents(types))
        if (candidate->get<cp::Owner>().getFactionIndex() == factionIndex &&
            candidate->get<cp::Name>().getName() == name)
            return candidate;
    return nullptr;
}

void Scene::printEntityStatistics(std::ostream& out) const
{
    out << "Scene " << sector << ":" << std::endl;
    out << "Entities: " << entities.size() << ", awake: " << awakeEntities.size() << std::endl;
    // The temporary component belongs to no entity and serves to get the type's name. A type whose
    // entities have all left is still listed, with 0, because unfiling keeps the empty set.
    for (const auto& [type, members] : entitiesByType)
        out << cp::EntityType(type, nullptr).getName() << ": " << members.size() << std::endl;
}

void Scene::printStatistics(std::ostream& out) const
{
    printEntityStatistics(out);
    for (const auto& [type, components] : componentsByType)
        out << "Components of type " << type << ": " << components.size() << std::endl;
    printShotCount(out);
}

void Scene::printShotCount(std::ostream& out) const
{
    out << "Shots: " << shots.size() << std::endl;
}

void Scene::updateInOctree(Entity* member)
{
    // An entity still being built, or already taken out, has no place in
    // the tree: nothing would unfile it before it is deleted.
    if (entities.count(member) == 0)
        return;
    // The octree removes any old entry before inserting, so this works for a first filing as well
    // as for a move.
    octree->update(member, member->get<cp::BoundingSphere>().getSphere());
}

std::vector<Entity*> Scene::getEntitiesInSphere(const Sphere& sphere) const
{
    return octree->query(sphere);
}

void Scene::getEntitiesOnRay(const Ray& ray, std::vector<Entity*>& found) const
{
    // Appends to found and leaves what it already held.
    octree->queryRay(ray, found);
}

void Scene::registerEntityAddedReceiver(cp::BaseComponent* component)
{
    // Receivers are dropped in removeEntity, so one whose entity is not in this scene might never
    // be dropped and would outlive its component as a stale pointer.
    requireEntityInScene(*component);
    entityAddedReceivers.insert(component);
}

void Scene::registerEntityRemovedReceiver(cp::BaseComponent* component)
{
    requireEntityInScene(*component);
    entityRemovedReceivers.insert(component);
}

void Scene::registerForUpdate(cp::BaseComponent* component)
{
    noteUpdateSetsChanged();
    // These updates do not depend on sleep: wakeUp and putToSleep leave this set alone.
    updates[component->getType()].insert(component);
}

void Scene::unregisterFromUpdate(cp::BaseComponent* component)
{
    noteUpdateSetsChanged();
    updates[component->getType()].erase(component);
}

void Scene::registerForAwakeUpdate(cp::BaseComponent* component)
{
    // Registering does not start the updates of an entity that is already awake; wakeUp is what
    // copies the component into the awake set.
    awakeUpdateRegistrations[component->getType()].insert(component);
}

void Scene::unregisterFromAwakeUpdate(cp::BaseComponent* component)
{
    awakeUpdateRegistrations[component->getType()].erase(component);
}

void Scene::scheduleDeferredUpdate(cp::BaseComponent* component, double delay)
{
    // Scheduled at time 10 with a delay of 0.5, the entry is due at 10.5. push_heap expects the
    // new element at the back and the same comparison that built the heap.
    deferredUpdates.push_back({time + delay, time, component});
    std::push_heap(deferredUpdates.begin(), deferredUpdates.end(), DeferredUpdate::isDueLater);
    deferredComponents.insert(component);
}

// A receiver whose class keeps the empty default does nothing when called,
// so every receiver is called.
void Scene::notifyEntityAdded(Entity* added)
{
    // Iterates over a copy, since a callback may register or unregister receivers. One that
    // registers during the walk is first called for the next entity.
    for (cp::BaseComponent* receiver : ComponentSet(entityAddedReceivers))
        receiver->onEntityAdded(this, added);
}

void Scene::notifyEntityRemoved(Entity* removed)
{
    for (cp::BaseComponent* receiver : ComponentSet(entityRemovedReceivers))
        receiver->onEntityRemoved(this, removed);
}

void Scene::forgetComponents(const Entity& removed)
{
    noteUpdateSetsChanged();
    bool hadDeferred = false;
    for (const auto& [type, component] : removed.getComponents())
    {
        entityAddedReceivers.erase(component);
        entityRemovedReceivers.erase(component);
        // The |= does not short-circuit, so the erase runs for each component even after one was
        // found. The flag spares removals without deferred updates the scan of the heap.
        hadDeferred |= deferredComponents.erase(component) > 0;
        awakeUpdateRegistrations[type].erase(component);
        updates[type].erase(component);
    }
    if (!hadDeferred)
        return;
    // Entries are matched by address only: the component of another entry
    // may be gone already.
    const auto isRemoved = [&removed](const DeferredUpdate& entry)
    {
        return std::any_of(removed.getComponents().begin(), removed.getComponents().end(),
                           [&entry](const auto& held) { return held.second == entry.component; });
    };
    std::erase_if(deferredUpdates, isRemoved);
    // Erasing from the middle breaks the heap order, so it is rebuilt before the next push or pop.
    std::make_heap(deferredUpdates.begin(), deferredUpdates.end(), DeferredUpdate::isDueLater);
}

void Scene::unregisterComponents(const Entity& marked)
{
    noteUpdateSetsChanged();
    // Receivers and deferred updates stay registered here; forgetComponents drops them when the
    // entity is removed.
    for (const auto& [type, component] : marked.getComponents())
    {
        updates[type].erase(component);
        awakeUpdateRegistrations[type].erase(component);
    }
}

void Scene::requireEntityInScene(const cp::BaseComponent& component) const
{
    if (component.getScene() != this)
        throw std::runtime_error("Only entities inside the scene may register callbacks");
}

namespace
{

// The scripting core names scenes in its messages; a scene is known by its sector.
std::string nameBySector(const Scene& named)
{
    std::ostringstream text;
    text << named.getSector();
    return text.str();
}

// Initialising this constant installs the namer during static initialisation, without a call from
// elsewhere. The comma expression supplies the value, as the constant itself is not read.
[[maybe_unused]] const bool scenesNamedBySector = (Scripting::setSceneNamer(nameBySector), true);

} // namespace

// The container and simulation of one sector. It owns the sector's entities
// and files them by index, decides which components are updated in each
// frame and deletes marked entities at a safe point of the frame. Each scene
// is made for one sector and keeps the game context it was made with; it is
// the callback sender of its sector's scripts, with itself as the scene.
//
// Entities: insertEntity files an entity whose scene is already this one,
// tells the entity-added receivers and wakes it; removeEntity undoes all of
// that and leaves the entity alive and without scene, owned by the caller;
// deleteEntity only marks it (asleep, no updates) for collectGarbage, which
// deactivates, removes and deletes it. The destructor removes and deletes
// every entity still held, without deactivating it.
//
// Updates: a component asks to be updated every step, only while its entity
// is awake, or once after a delay. Times are seconds; the scene time is a
// double that starts at 0 and grows by every time step handed to
// updateComponents or weakUpdateComponents. Sets of components and entities
// are ordered by pointer value and walked in that order; the maps by type
// keep a key once it was made.
//
// Threads: the main thread only; no lock. Components register, unregister
// and mark entities from inside the scene's own update.
#pragma once

#include "Plans/Sphere.h"
#include "Scene/DeferredUpdate.h"
#include "Scene/MessageProcessor.h"
#include "Scene/StepUpdates.h"
#include "Scripting/GameCallbackSender.h"
#include "Scripting/Scriptable.h"
#include "Utilities/Coordinates.h"

#include <glm/vec3.hpp>

#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

class BlockPlanItem;
class Beam;
class Entity;
class Projectile;
class Ray;
class Shot;
template <typename T> class Octree;
class EntityDescriptor;
class IFaction;
class IGameContext;
class Profiler;

class Scene : public MessageProcessor, public GameCallbackSender, public Scriptable
{
public:
    using ComponentSet = std::set<cp::BaseComponent*>;
    using ComponentsByType = std::map<int, ComponentSet>;
    using EntitySet = std::set<Entity*>;

    // The longest sub-step of updateComponents, in seconds.
    static constexpr float maximumStep = 0.05f;

    // The context is not owned and may be null where no game runs.
    Scene(IGameContext* context, const Coordinates& sector);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene() override;

    // One frame: updateComponents, collectGarbage, updateCollision,
    // updateShots, then the scene's scripts (updateScripts, then
    // removeTerminatedScripts), each in a profiler section of its own. The
    // frame opens the profiler's root "virtual void Scene::update(float)"
    // when nothing runs, else its sections nest under the caller's.
    virtual void update(float timeStep);
    // The reduced frame, with the root "virtual void Scene::weakUpdate(float)"
    // likewise: weakUpdateEntities, weakUpdateComponents, weakUpdateShots,
    // collectGarbage and the scripts; no collision and no shot pass.
    virtual void weakUpdate(float timeStep);
    // Deletes the marked entities with deleteEntityNow, in passes until no
    // entity is marked, so that entities marked while others are deactivated
    // go in the same call.
    virtual void collectGarbage();

    // A new entity of this scene made from the descriptor, with its index,
    // inserted and activated; the scene owns it. How entities are numbered is
    // the subclass's.
    virtual Entity* createEntity(const EntityDescriptor& descriptor) = 0;
    // For an entity of this scene: deactivateComponents, removeEntity, delete.
    // Any other entity is left alone.
    virtual void deleteEntityNow(Entity* entity);
    // Sets the entity's scene to this one, then insertEntity.
    virtual void addEntity(Entity* entity);
    // Files the entity (its scene is this one) in the entity set and under its
    // index, where a later entity replaces an earlier one of the same index;
    // files its bounding sphere; tells the entity-added receivers, its own
    // components too; wakes it.
    virtual void insertEntity(Entity* entity);
    // Puts the entity to sleep and takes it out of every lookup (its filed
    // sphere too); tells the
    // entity-removed receivers, its own components too; then its components
    // leave both receiver sets, the deferred updates and every update set;
    // last the entity's scene becomes null. The entity is not deleted.
    virtual void removeEntity(Entity* entity);
    // Marks the entity for collectGarbage: it falls asleep, its components
    // leave the every-step and awake registrations and it is never woken
    // again; it stays in every lookup until it is deleted.
    virtual void deleteEntity(Entity* entity);
    // Nothing for a marked entity. Otherwise the entity is awake and its
    // awake-registered components are updated from the next step on.
    virtual void wakeUp(Entity* entity);
    // Stops the awake updates of the entity's components; the registrations
    // stay for the next wakeUp, and every-step updates go on.
    virtual void putToSleep(Entity* entity);

    // Removes the scene's scripts, deletes every shot, then removes and
    // deletes every entity (without deactivating it); the scene can be
    // filled again.
    virtual void clear();
    // Detaching the scene's scripts is clearing the scene: one operation.
    void detachScripts() override { clear(); }

    // The sector script folders first, then the event folders, each as
    // "sector/<path>", "sector<path>" with and without ".lua" under
    // "data/scripts/", then the general candidates.
    std::vector<std::string> getScriptPathCandidates(const std::string& path) const override;

    // The entity under the index, or null.
    Entity* getEntity(int index) const;
    // Copies of the sets, in address order; empty for a type never filed.
    std::vector<Entity*> getEntitiesByType(int entityType) const;
    std::vector<Entity*> getEntitiesWithComponent(int componentType) const;
    // The components of that type id of every entity of the scene, a copy in
    // address order; empty for a type never filed.
    std::vector<cp::BaseComponent*> getComponentsOfType(int componentType) const;
    // The entities with a component of the first type that also have one of
    // every further type, in address order. Throws std::invalid_argument
    // "types must not be empty" for an empty list.
    std::vector<Entity*> getEntitiesWithComponents(const std::vector<int>& types) const;
    // The entities whose cp::Owner names the faction, in address order.
    std::vector<Entity*> getEntitiesOfFaction(int factionIndex) const;
    // The same for the faction's index. Defined with the factions in the game
    // model (Game/FactionEntities.cpp), which the scene does not include.
    std::vector<Entity*> getEntitiesOfFaction(const IFaction& faction) const;
    // The first entity, in address order, with a cp::Owner of the faction
    // and a cp::Name of exactly that text; null when none.
    Entity* findEntity(int factionIndex, const std::string& name) const;

    // No scene of this game is a server; client scenes answer true.
    virtual bool isServer() const { return false; }
    virtual bool isClient() const { return false; }

    // "Scene (x:y):", "Entities: n, awake: m", then each entity type ever
    // filed with its count, one line each.
    void printEntityStatistics(std::ostream& out) const;
    // The entity statistics, then "Components of type <id>: <count>" per
    // component type ever filed and the shot count.
    void printStatistics(std::ostream& out) const;
    // "Shots: <count>".
    void printShotCount(std::ostream& out) const;

    // Files an entity of this scene anew under the current world sphere of
    // its cp::BoundingSphere; throws the lookup error of ComponentHolder::get
    // when it has none. Nothing for an entity outside the scene
    // (insertEntity files it when it enters).
    virtual void updateInOctree(Entity* entity);
    // The filed entities whose spheres overlap the sphere (touching is no
    // overlap), deeper cubes first and by address within a cube.
    std::vector<Entity*> getEntitiesInSphere(const Sphere& sphere) const;
    // The root of the octree of entity spheres, for walks of its own.
    const Octree<Entity*>& getOctree() const { return *octree; }
    // Appends the filed entities whose spheres meet the segment from the
    // ray's origin to origin + direction.
    void getEntitiesOnRay(const Ray& ray, std::vector<Entity*>& found) const;

    // Collisions: each awake entity's bounding sphere asks the octree for
    // candidates; each unordered pair is tested once per pass with the
    // entities' cp::Intersection, told to both, and answered: pushApart
    // when a side has no cp::Physics, else the pose of the step's start, the
    // hook, the step again with the velocities as they now are, and
    // separateBodies while they still intersect. A zero or non-finite normal
    // gets no answer.
    virtual void updateCollision(float timeStep);
    // The collision answer of a subclass; the normal points toward a.
    virtual void onEntityCollision(Entity* a, Entity* b, const glm::vec3& point, const glm::vec3& normal,
                                   const BlockPlanItem* blockOfA, const BlockPlanItem* blockOfB);
    // An impulse with restitution 0.4 between two physical bodies, in double
    // precision; the normal points toward a. Returns the kinetic energy
    // lost, 0 (and nothing changes) when a side lacks physics or the bodies
    // already separate.
    double resolveCollision(Entity* a, Entity* b, const glm::vec3& point, const glm::vec3& normal);
    // Jumps a along the normal and b against it, each by its share (the
    // lighter moves more; no physics counts as massless, two massless sides
    // move half each), in growing pushes until they no longer intersect. Gives
    // up with a warning after maximumPushes; a zero or non-finite normal or
    // depth does nothing.
    void pushApart(Entity* a, Entity* b, const glm::vec3& normal, float depth);
    // Moves each side by its share of the depth along its side of the normal;
    // a side almost at rest gets a small speed away.
    void separateBodies(Entity* a, Entity* b, const glm::vec3& normal, float depth);
    static constexpr int maximumPushes = 1000;

    // The nearest hit on the segment from the ray's origin to origin +
    // direction: an active shield counts before the hull; the entity of the
    // ignored index is skipped, and so is the hull of an entity without an
    // intersection component. On no hit the outputs stay untouched.
    bool intersectRay(int ignoredIndex, const Ray& ray, glm::vec3& point, Entity*& hit) const;
    bool intersectRay(int ignoredIndex, const Ray& ray, glm::vec3& point) const;
    // The nearest hull hit, shields not counted.
    bool intersectRay(const Ray& ray, glm::vec3& point, Entity*& hit) const;
    bool intersectRay(const Ray& ray, glm::vec3& point) const;

    // Shots: the scene owns them; each is appended to the list of all shots
    // and to its kind's list, with every field 0 and no components.
    Projectile* createProjectile();
    Beam* createBeam();
    // Updates every shot and deletes the spent ones; then each shot without
    // shield penetration hits the nearest active shield on its segment, and
    // each shot still unspent the nearest hull. The shooter is never hit; a
    // fighter of the shot's faction never on its shield, and on its hull only
    // for the factions 0 and -1. Throws "Component Plan not found" for a hull
    // hit on an entity without a plan.
    virtual void updateShots(float timeStep);
    const std::vector<Shot*>& getShots() const { return shots; }
    const std::vector<Projectile*>& getProjectiles() const { return projectiles; }
    const std::vector<Beam*>& getBeams() const { return beams; }

    // From now on the component is told of every entity that enters, resp.
    // leaves, this scene, until its own entity leaves. Throws
    // std::runtime_error "Only entities inside the scene may register
    // callbacks" when the component's entity is not in this scene; nothing
    // changes then.
    void registerEntityAddedReceiver(cp::BaseComponent* component);
    void registerEntityRemovedReceiver(cp::BaseComponent* component);

    // Each adds the component under its type id; adding it again keeps one
    // entry. Removing one that is absent changes nothing.
    void registerForUpdate(cp::BaseComponent* component);
    void unregisterFromUpdate(cp::BaseComponent* component);
    // Joins the registrations from which waking the entity fills the awake
    // updates; leaving them does not take the component out of the awake
    // updates, which happens when the entity falls asleep.
    void registerForAwakeUpdate(cp::BaseComponent* component);
    void unregisterFromAwakeUpdate(cp::BaseComponent* component);
    // Updates the component once when the scene time has advanced by delay,
    // with the scene time passed since this call. Two calls give two updates;
    // a component that leaves the scene before it falls due gets none.
    void scheduleDeferredUpdate(cp::BaseComponent* component, double delay);

    // Cuts timeStep into sub-steps of maximumStep and a last shorter one (in
    // float arithmetic). Before each sub-step the every-step sets and the
    // awake updates are merged anew, so a component registered during one
    // sub-step is updated from the next on; the merged sets are walked in
    // ascending type id. When, after a sub-step with time left, the frame has
    // taken more wall-clock seconds than timeStep, the line "Warning, can't
    // keep up, skipping <n> frames..." goes to the console and the log and the
    // rest of the frame is dropped. Then the scene time advances by the whole
    // timeStep and every due deferred update runs. A time step of 0 or less
    // updates no component but still advances the time. Profiler sections:
    // "live update" (with "collect step", "update step" and one section per
    // component type name in it, resumed in every sub-step) and "deferred
    // update".
    virtual void updateComponents(float timeStep);
    // Merges the sets once and updates with the whole timeStep the components
    // that have a weak update; a type is left at its first component, in set
    // order, that has none. Then the deferred updates as in updateComponents.
    virtual void weakUpdateComponents(float timeStep);
    // For each control unit, in address order: with thrusters, the entity
    // jumps to face its fly-to point when that lies more than 1 unit away
    // (and keeps its orientation when the point lies straight along its up
    // axis); with an engine, it moves straight toward the point by control
    // value x maximum velocity x timeStep, never beyond it; with turrets,
    // each turret's weapons fire exactly when the fire bit is held and the
    // turret is manned. A turret entity without cp::Weapons throws the lookup
    // error "Component Weapons not found".
    virtual void weakUpdateEntities(float timeStep);
    // Gives each shot one chance (a projectile 0.05, a beam 0.2, on the
    // thread's generator) to hit its shooter's selected target at once: the
    // active shield unless the shot penetrates shields, else a uniformly
    // drawn block of a non-empty plan at its world position. Then every shot
    // is deleted.
    virtual void weakUpdateShots();

    IGameContext* getContext() const { return context; }
    const Coordinates& getSector() const { return sector; }
    double getTime() const { return time; }
    const EntitySet& getEntities() const { return entities; }
    const EntitySet& getAwakeEntities() const { return awakeEntities; }
    const EntitySet& getEntitiesMarkedForDeletion() const { return markedForDeletion; }
    // The sections of the scene's frames; the scene owns it.
    Profiler& getProfiler() const { return *profiler; }

protected:
    IGameContext* context;
    Coordinates sector;
    // Every entity of the scene; the scene deletes them.
    EntitySet entities;
    EntitySet awakeEntities;
    std::map<int, Entity*> entitiesByIndex;
    // By the value of the entity's cp::EntityType; keys stay once made.
    std::map<int, EntitySet> entitiesByType;
    // By component type id, the entities that have one; keys stay once made.
    std::map<int, EntitySet> entitiesByComponent;
    // Every component of every entity of the scene, by type id.
    ComponentsByType componentsByType;
    // The awake-registered components of the awake entities; these are updated.
    ComponentsByType awakeUpdates;
    // A min-heap on the due time (DeferredUpdate::isDueLater).
    std::vector<DeferredUpdate> deferredUpdates;
    // The components that may still receive deferred updates; an entry of the
    // heap whose component left this set is dropped when it falls due.
    ComponentSet deferredComponents;
    double time = 0.0;
    // Entities waiting for collectGarbage.
    EntitySet markedForDeletion;
    // The world spheres of the entities that have one, as last filed: the
    // cube from -5000 to 5000 on each axis, nine levels deep.
    std::unique_ptr<Octree<Entity*>> octree;
    // Starts without a root: the frame opens one unless a caller already has.
    std::unique_ptr<Profiler> profiler;
    ComponentSet entityAddedReceivers;
    ComponentSet entityRemovedReceivers;
    // Every-step registrations, by type id.
    ComponentsByType updates;
    // Components that want updates while their entity is awake, by type id.
    ComponentsByType awakeUpdateRegistrations;
    // Every shot in creation order, owned; the kind lists are views of it.
    std::vector<Shot*> shots;
    std::vector<Projectile*> projectiles;
    std::vector<Beam*> beams;
    // Kept between sub-steps and frames so that collecting allocates nothing.
    StepUpdates stepUpdates;
    // Changes with every change of updates or awakeUpdates: code that edits
    // either calls noteUpdateSetsChanged, or a frame would miss the change.
    uint64_t updateSetsRevision = 0;
    void noteUpdateSetsChanged() { ++updateSetsRevision; }

private:
    // Tests a against each of its octree candidates not yet paired with it.
    void collideWithCandidates(Entity* a, const std::vector<Entity*>& candidates, std::map<Entity*, EntitySet>& paired,
                               float timeStep);
    void collidePair(Entity* a, Entity* b, float timeStep);
    void deleteSpentShots();
    // Each tests the shot against the octree's answer for its search sphere.
    void hitShields(Shot& shot, std::span<Entity* const> candidates);
    void hitHull(Shot& shot, std::span<Entity* const> candidates);
    // One sub-step of updateComponents with its profiler sections.
    void runSubStep(StepUpdates& step, float stepLength);
    void runDeferredUpdates(float timeStep);
    // The frame's last step: the scene's scripts, then those that ended.
    void runScripts(float timeStep);
    // The weak update's one chance of the shot to hit.
    void weakHit(Shot& shot);
    // Deletes every shot and empties the three lists.
    void deleteAllShots();
    void notifyEntityAdded(Entity* added);
    void notifyEntityRemoved(Entity* removed);
    // The entity's components leave every receiver, deferred and update set;
    // their pending deferred updates are dropped, so that a later component
    // at the same address is not updated by them.
    void forgetComponents(const Entity& removed);
    // The entity's components leave the every-step and awake registrations.
    void unregisterComponents(const Entity& marked);
    // The value of the entity's cp::EntityType; throws the lookup error of
    // ComponentHolder::get when it has none.
    static int entityTypeOf(const Entity& entity);
    // Files, resp. unfiles, the entity under its type and component types.
    void fileByTypes(Entity* entity, int entityType);
    void unfileByTypes(Entity* entity, int entityType);
    // Every script of the scene and of the other entities' cp::Scripts
    // drops its registrations with the entity's callback senders.
    void detachScriptsFrom(Entity* entity);
    // Throws the registration error unless the component's entity is in this scene.
    void requireEntityInScene(const cp::BaseComponent& component) const;
};

// A private scene for previews of craft in the interface: a Scene that is its
// own game context, knowing no players and no factions, in sector (0, 0). It
// leaves out the component type ids of excludedComponents whenever it
// creates or copies an entity, and nobody simulates it: its owners only
// create entities in it and render them.
//
// Numbering: createEntity gives 1 + the largest index held (1 in an empty
// scene) and ignores the descriptor's index; copyEntity keeps the source's
// index. The scene owns every entity it made.
//
// Errors: the entity's start-up passes may throw (a component lookup's
// std::runtime_error "Component <name> not found"), and copyEntity throws
// that error for a copied child without cp::ParentEntity; an entity not yet
// inserted when that happens is deleted, one already in the scene stays
// there.
//
// Threads: the thread of its owner only; no lock. Script interface: the
// process-wide ClientScriptAPI::shared().
#pragma once

#include "Scene/IGameContext.h"
#include "Scene/Scene.h"

#include <memory>
#include <set>
#include <string>

class ComponentHolder;

class UISandboxScene : public Scene, public IGameContext
{
public:
    UISandboxScene();

    Entity* createEntity(const EntityDescriptor& descriptor) override;
    // A copy of the source and, through cp::Children, of its child entities,
    // each attached to the copy of its parent by cp::ParentEntity::setParent.
    Entity* copyEntity(const Entity& source);

    ScriptAPI& getScriptAPI() override;

    // The context of a preview: no relation, players or factions.
    int getRelation(int factionA, int factionB) override;
    IPlayer* getPlayer(int factionIndex) override;
    IFaction* getFaction(int factionIndex) override;
    IFaction* findFaction(const std::string& name) override;
    bool isPlayer(const IFaction& faction) override;
    bool isPlayer(int factionIndex) override;

    // Component type ids never given to an entity of this scene.
    std::set<int> excludedComponents;

private:
    // Clones of the holder's components but the excluded ones, ascending by id.
    void addIncludedComponents(Entity& entity, const ComponentHolder& source) const;
    // Start-up passes, insertion and activation; the scene owns the entity afterwards.
    Entity* admit(std::unique_ptr<Entity> entity);
};

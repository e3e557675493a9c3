// The parent of a child entity (a turret's ship), held as the parent's
// entity index (-1 for none) and, once resolved in the same scene, as a
// pointer.
//
// A link is resolved when this component activates (the parent is in the
// scene already) or when the scene reports the parent entering (registered
// for entity-added events in onSceneChanged); attaching lists this entity in
// the parent's Children, which the parent must have. States: unresolved
// (index only), attached (index and pointer, listed with the parent),
// detached by setParent(null) (index kept, still listed), and left for good
// by detach (index -1, unlisted).
//
// Before the entity is deleted, deactivate unlists it from its parent, also
// after setParent(null) while the entity of the kept index still lists it,
// so that no parent keeps a pointer to a deleted child.
//
// Full form: the parent index (int32). No update form. Table form: "parent"
// (int; -1 when missing). A clone keeps the index only.
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/BaseComponent.h"

#include <set>

namespace cp
{

class ParentEntity final : public BaseComponent
{
public:
    static constexpr ComponentType componentType = ComponentType::ParentEntity;

    class CallbackReceiver
    {
    public:
        virtual void onParentChanged(ParentEntity& link, Entity* parent) = 0;

    protected:
        ~CallbackReceiver() = default;
    };

    explicit ParentEntity(Entity* owner = nullptr);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void activate() override;
    void deactivate() override;
    void onEntityAdded(Scene* scene, Entity* entity) override;
    void onSceneChanged(Scene* previous, Scene* current) override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;
    BaseComponent* clone() const override;

    // With the held parent: refreshes the index, tells nobody. With another
    // while one is held: std::invalid_argument "Component already has a
    // different parent entity assigned", nothing changes. With none held:
    // lists this entity in the parent's Children (when this component has an
    // entity), stores the parent and its index and tells the receivers.
    // Null: drops the pointer, keeps index and listing, and tells the
    // receivers when a parent was held.
    void setParent(Entity* parent);
    // The held parent, resolved first when there is none; may be null.
    Entity* getParent()
    {
        if (parent == nullptr)
            resolveParent();
        return parent;
    }
    // setParent with the scene's entity of the parent index, or null.
    void resolveParent();
    // Stores the index, then resolves.
    void setParentIndex(int index);
    // Unlists this entity from the held parent, then index -1, no pointer,
    // and the receivers told; without a parent only index and pointer change.
    void detach();
    // The number of resolved ancestors, following parent pointers.
    int getDepth() const;
    int getParentIndex() const { return parentIndex; }

    std::set<CallbackReceiver*> receivers;

private:
    ParentEntity(const ParentEntity& other);

    void notifyParentChanged(Entity* current);
    // The scene's entity of the parent index while it still lists this
    // entity as a child, else null.
    Entity* listingParent() const;

    int parentIndex = -1;
    Entity* parent = nullptr;
};

} // namespace cp

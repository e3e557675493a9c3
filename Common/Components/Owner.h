// Whose an entity is: the index of the owning faction, and the relation
// questions about it, which the game context of the entity's scene answers.
//
// A new owner holds faction 0. Full and update form: the faction index
// (int32); reading assigns without the replication hook. Table form:
// "faction" (int; -1 when missing).
//
// The relation questions need the entity to be in a scene with a game
// context; without entity, scene or context they throw std::runtime_error
// "owner has no game context", and otherwise fail as the context fails (the
// session refuses relations between two factions that are not the player's).
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/BaseComponent.h"

class IGameContext;

namespace cp
{

class Owner final : public BaseComponent
{
public:
    static constexpr ComponentType componentType = ComponentType::Owner;

    explicit Owner(Entity* owner = nullptr);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void serializeUpdate(IOutDataStream& stream) const override;
    void deserializeUpdate(IInDataStream& stream) override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;
    BaseComponent* clone() const override;

    // Stores the index, then announces it to replication.
    void setFactionIndex(int index);
    int getFactionIndex() const { return factionIndex; }

    // The relation level between this owner's faction and the other.
    int getRelation(int faction) const;
    int getRelation(const Owner& other) const;
    // Relation below -20000, resp. -40000.
    bool isEnemy(const Owner& other) const;
    bool isHateful(const Owner& other) const;
    // Whether the context knows a faction of this index.
    bool hasFaction() const;

    bool operator==(const Owner& other) const { return factionIndex == other.factionIndex; }

private:
    Owner(const Owner&) = default;

    IGameContext& context() const;

    int factionIndex = 0;
};

} // namespace cp

// Places a child entity (a turret) relative to its parent every frame: the
// child's position becomes the local transform followed by the parent's
// position transform. A child whose parent is not resolved keeps its
// position.
//
// Updates: registered for the every-step update in onSceneChanged, and
// updated in the scene's weak update too. Needs the entity's ParentEntity and
// both entities' Position; a missing one fails as the component lookup does.
//
// Full form: the local transform as a Matrix (28 bytes: position, then
// rotation quaternion; scale is not kept). No update form. Table form:
// "local_position" (Matrix; identity when missing).
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/HolderRevision.h"
#include "Utilities/Matrix.h"

namespace cp
{

class ParentEntity;
class Position;

class LocalPositioner final : public BaseComponent
{
public:
    static constexpr ComponentType componentType = ComponentType::LocalPositioner;

    explicit LocalPositioner(Entity* owner = nullptr);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void initialize() override;
    void onEntitySet() override;
    void onSceneChanged(Scene* previous, Scene* current) override;
    void update(float timeStep) override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;
    BaseComponent* clone() const override;
    bool hasWeakUpdate() const override;

    // Relative to the parent's frame; identity at construction.
    const Matrix& getLocalTransform() const { return localTransform; }
    void setLocalTransform(const Matrix& transform) { localTransform = transform; }

private:
    // A clone finds its own siblings again.
    LocalPositioner(const LocalPositioner& other);

    void forgetSiblings();
    // The parent's position, looked up again only when the parent or its
    // component set changed since the last frame.
    const Position& positionOf(const Entity& parent);

    Matrix localTransform;
    // The entity's parent link and position, looked up on the first update
    // (their lookup costs more than the rest of a frame's placement). An
    // entity never gives up a component; a new owner or a new start-up of
    // the components clears them.
    ParentEntity* link = nullptr;
    Position* position = nullptr;
    HolderRevision parentPositionFoundIn;
    const Position* parentPosition = nullptr;
};

} // namespace cp

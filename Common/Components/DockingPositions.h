// A station's docks: up to four points on faces of its dock blocks, each with
// an outward direction, found anew on every plan change. In front of each
// dock lies a small docking box, in which a craft counts as docked, and
// further out a long approach box that must stay clear of the station's
// blocks and of the other docks' approach boxes. Docks and their boxes are
// in the station's plan frame.
//
// The component also finds a random free spot next to the station where a
// craft of a given size can be placed (in world space).
//
// Stored form (full and update): uint32 dock count, then per dock position
// and direction as three float32 each. The update form goes through the full
// one, so a derived class that changes one changes both. Reading replaces the
// docks and tells nobody. No table form.
//
// Threads: the scene's thread only; no lock. getRandomDockingPosition draws
// from the calling thread's random generator.
#pragma once

#include "Components/Plan.h"
#include "Plans/Box.h"

#include <glm/vec3.hpp>
#include <vector>

namespace cp
{

class DockingPositions : public BaseComponent, public Plan::ChangeCallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::DockingPositions;
    static constexpr size_t maxDocks = 4;

    class Dock final : public Serializable
    {
    public:
        Dock() = default;
        Dock(const glm::vec3& position, const glm::vec3& direction) : position(position), direction(direction) {}

        void serialize(IOutDataStream& stream) const override;
        void deserialize(IInDataStream& stream) override;

        // Centre position + 11 x direction, 20 on every axis.
        Box getDockingBox() const;
        // Centre position + 81 x direction, 60 + 100 x |direction_i| on axis i.
        Box getApproachBox() const;

        glm::vec3 position = glm::vec3(0.0f);
        // Unit length, out of the dock block towards free space.
        glm::vec3 direction = glm::vec3(0.0f);
    };

    explicit DockingPositions(Entity* owner = nullptr);
    ~DockingPositions() override;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void initialize() override;
    void serializeUpdate(IOutDataStream& stream) const override;
    void deserializeUpdate(IInDataStream& stream) override;
    BaseComponent* clone() const override;

    void onBlockPlanChanged(Plan& plan) override;

    // Front then back of each dock block by ascending index, four at most;
    // then an important update.
    void rebuildDocks(Plan& plan);
    // Needs the BSP-tree component.
    bool isDockPositionFree(const Dock& candidate) const;
    // Whether the craft's bounding box touches the dock's docking box.
    bool isInDock(Entity* craft, const Dock& dock) const;
    bool isDocked(Entity* craft) const;
    // A world point where a craft of the size fits beside the station;
    // std::runtime_error when there is none (always so outside a scene).
    glm::vec3 getRandomDockingPosition(float size) const;

    const std::vector<Dock>& getDocks() const { return docks; }

protected:
    // For clone.
    DockingPositions(const DockingPositions& other) = default;

private:
    std::vector<glm::vec3> dockingCandidates(const Plan& plan, float size) const;
    bool isOnlyStationNear(const glm::vec3& point, float size) const;

    std::vector<Dock> docks;
};

} // namespace cp

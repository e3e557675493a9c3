// The summary of a craft that a player owns, kept while the craft itself may
// be in another sector: its name, a short text of its cargo, its sector, the
// crew's payroll state (seconds since the last payday, payment in money), its
// entity type (cp::EntityType value, 1 a ship) and a copy of its block plan.
//
// The plan is never null and never shared through copying: a copy owns a copy
// of the plan, a move hands the plan over (the source is left without one).
// Every plan that enters through a constructor or setPlan is set to full
// durability, since a summary stands for the craft as it will be rebuilt.
//
// Stream form, in order: name and cargo (each uint32 length and the bytes),
// coordinates (x, y int16 each), timeSincePayday and crewPayment (float32
// each), entityType int32, then the plan's stream form: 33 bytes for the
// default summary. A failed read (std::out_of_range for a stream that ends
// early, the plan reader's errors for a damaged plan) leaves the summary
// unchanged.
//
// A plain value: one thread at a time per summary; no lock.
#pragma once

#include "Persistence/Serializable.h"
#include "Utilities/Coordinates.h"

#include <cstdint>
#include <memory>
#include <string>

class BlockPlan;
class Entity;

class ShipInfo : public Serializable
{
public:
    static constexpr int32_t shipEntityType = 1;

    std::string name;
    std::string cargo;
    Coordinates coordinates;
    float timeSincePayday = 0.0f;
    float crewPayment = 0.0f;
    int32_t entityType = shipEntityType;
    std::shared_ptr<BlockPlan> plan;

    // A new empty plan, the other fields at their defaults.
    ShipInfo();
    // A ship at full durability with an empty cargo text and no time since payday.
    ShipInfo(const std::string& name, const Coordinates& coordinates, float crewPayment, const BlockPlan& blocks);
    // Summarises a craft: the entity type from its cp::EntityType, which it
    // must have (else "Component EntityType not found" is written to the
    // standard output and thrown as std::runtime_error); its cp::Name, its
    // cargo bay's summary and its cp::Plan when it has them (else empty); the
    // sector of its scene, (0, 0) outside any scene. Payday values are 0.
    explicit ShipInfo(const Entity& craft);

    ShipInfo(const ShipInfo& other);
    ShipInfo& operator=(const ShipInfo& other);
    ShipInfo(ShipInfo&& other) noexcept = default;
    ShipInfo& operator=(ShipInfo&& other) noexcept = default;
    ~ShipInfo() override;

    // Stores a new copy of the plan (or the moved plan) at full durability.
    void setPlan(const BlockPlan& blocks);
    void setPlan(BlockPlan&& blocks);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
};

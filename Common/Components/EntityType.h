// What kind of entity this is: ship, station, turret, asteroid and so on.
// Every entity carries one.
//
// Values with names: 0 "None", 1 "Ship", 2 "Drone", 3 "Station", 4 "Turret",
// 5 "Asteroid", 6 "Wreckage", 7 "Anomaly", 8 "Loot", 9 "WormHole",
// 10 "Fighter", 100 "Unknown", 200 "Other". The component stores any int;
// only getName and the stream output throw std::runtime_error "unknown entity
// type" for a value without a name.
//
// Full form: the type (int32). No update form. Table form: "entity_type"
// (int; 100, "Unknown", when missing).
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/BaseComponent.h"

#include <iosfwd>
#include <string>

namespace cp
{

class EntityType final : public BaseComponent
{
public:
    static constexpr ComponentType componentType = ComponentType::EntityType;

    // Type 0 ("None").
    explicit EntityType(Entity* owner = nullptr);
    EntityType(int type, Entity* owner);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;
    BaseComponent* clone() const override;

    std::string getName() const;
    bool is(int value) const { return type == value; }
    bool isNot(int value) const { return type != value; }
    // Whether the owning entity has a control unit (207); the type value is
    // not consulted. False without an owner.
    bool isControllable() const;

    int getEntityType() const { return type; }
    void setEntityType(int value) { type = value; }

    bool operator==(const EntityType& other) const { return type == other.type; }

private:
    EntityType(const EntityType&) = default;

    int type = 0;
};

// Writes getName, with the same failure.
std::ostream& operator<<(std::ostream& stream, const EntityType& type);

} // namespace cp

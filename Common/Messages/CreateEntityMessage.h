// The record of a whole entity: its index and every component, as a sector's
// content lists them.
//
// Byte layout, after the sector header (type int32 2, sector x, y int16 each):
//   descriptor         the entity record (EntityDescriptor.h): index int32,
//                      component count uint32, then per component its type
//                      id int32 and its full form
//   flag               1 byte
// With an empty descriptor: 8 + 8 + 1 = 17 bytes.
//
// The message owns its descriptor; a copy owns a new descriptor with clones
// of the components and the same index. Reading goes through the record's
// reader, which merges into the components held (a default message holds
// none). A failed read leaves what was read before it, in the descriptor too;
// a half-read message is dropped, never applied. Threads: the main thread
// only; no lock.
#pragma once

#include "Scene/SectorDependentMessage.h"

#include <memory>

class Entity;
class EntityDescriptor;

class CreateEntityMessage final : public SectorDependentMessage
{
public:
    // Sector (0, 0), an empty descriptor of index 0, flag false.
    CreateEntityMessage();
    // The descriptor gets the entity's index and clones of its components.
    CreateEntityMessage(const Coordinates& sector, const Entity& entity, bool flag);
    CreateEntityMessage(const CreateEntityMessage& other);
    CreateEntityMessage& operator=(const CreateEntityMessage&) = delete;
    ~CreateEntityMessage() override;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    EntityDescriptor& getDescriptor() { return *descriptor; }
    const EntityDescriptor& getDescriptor() const { return *descriptor; }

    bool flag = false;

private:
    std::unique_ptr<EntityDescriptor> descriptor;
};

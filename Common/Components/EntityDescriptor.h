// The recipe of an entity: a component holder with the entity's index, which
// a scene turns into an entity by cloning its components. Its components have
// no owner of their own: those it creates have none, clones taken from an
// entity still name that entity, and nothing reads the reference until an
// entity clones them again. Adding by type replaces a held component.
//
// The entity record (serialize, deserialize), little-endian: index int32,
// count uint32, then per component in ascending type id its type id int32 and
// its full form, with no length. Reading merges: a component of a type already
// held reads its full form in place, one of another type is made by the
// factory and stored before it reads, and types the record leaves out stay.
// A record that ends early throws the stream's std::out_of_range; a type id
// that no factory knows throws std::runtime_error "unknown component type in
// entity record: " + id, since the data after it cannot be told apart. Either
// way what was read before stays in the descriptor.
//
// Threads: one thread at a time; no lock.
#pragma once

#include "Components/ComponentHolder.h"
#include "Persistence/Serializable.h"

class EntityDescriptor : public Serializable, public ComponentHolder
{
public:
    // No components, index 0.
    EntityDescriptor() = default;
    // Clones of every component and the same index.
    EntityDescriptor(const EntityDescriptor& other) = default;
    EntityDescriptor& operator=(const EntityDescriptor& other);
    ~EntityDescriptor() override = default;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    // The client's components and scripts for this set of components; the
    // craft descriptors call them from their constructors. Both run the
    // client's hook (ClientHooks) and do nothing without one.
    virtual void addClientComponents();
    virtual void addScripts();

    // The index of the entity that the record describes.
    int index = 0;

private:
    // The component of the id that the record's data belongs to, made by the
    // factory when none is held.
    cp::BaseComponent& componentToRead(int type);
};

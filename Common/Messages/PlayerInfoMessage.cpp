/*
 * Moves a player's full state through a stream, whose values carry no names, so both directions
 * must keep the same field order.
 */
#include "PlayerInfoMessage.h"

#include "Persistence/ContainerEncoding.h"
#include "Persistence/CoordinatesEncoding.h"

PlayerInfoMessage::PlayerInfoMessage() : Message(MessageType::MESSAGE_PLAYERINFO)
{
}

PlayerInfoMessage::PlayerInfoMessage(int32_t index, int32_t money, const Resources& resources, const std::string& name,
                                     const Coordinates& homeSector, const std::vector<SectorView>& knownSectors,
                                     const std::map<int32_t, Relation>& relations)
    : Message(MessageType::MESSAGE_PLAYERINFO), index(index), money(money), resources(resources), name(name),
      homeSector(homeSector), knownSectors(knownSectors), relations(relations)
{
}

void PlayerInfoMessage::serialize(IOutDataStream& stream) const
{
    Message::serialize(stream);
    stream << index << money;
    stream << name;
    stream << homeSector;
    stream << int32_t(knownSectors.size());
    for (const SectorView& view : knownSectors)
        stream << view;
    stream << resources;
    stream << int32_t(relations.size());
    // The map key is not written; readRelations rebuilds it from the relation's own faction, so
    // the two must agree.
    for (const auto& [faction, relation] : relations)
        stream << relation;
}

void PlayerInfoMessage::deserialize(IInDataStream& stream)
{
    // Both readers below only add entries, so those of an earlier read would mix with the new
    // ones.
    knownSectors.clear();
    relations.clear();
    Message::deserialize(stream);
    stream >> index >> money;
    stream >> name;
    stream >> homeSector;
    readKnownSectors(stream);
    stream >> resources;
    readRelations(stream);
}

void PlayerInfoMessage::readKnownSectors(IInDataStream& stream)
{
    int32_t count = 0;
    stream >> count;
    // Must come before the cast below, which would turn -1 into 4294967295. readRelations needs no
    // such check, as its signed loop does not run for a negative count.
    if (count <= 0)
        return;
    knownSectors.reserve(encoding::believableCount<SectorView>(stream, uint32_t(count)));
    for (int32_t i = 0; i < count; ++i)
    {
        SectorView view;
        stream >> view;
        knownSectors.push_back(std::move(view));
    }
}

void PlayerInfoMessage::readRelations(IInDataStream& stream)
{
    int32_t count = 0;
    stream >> count;
    for (int32_t i = 0; i < count; ++i)
    {
        Relation relation;
        stream >> relation;
        relations.emplace(relation.faction, relation);
    }
}

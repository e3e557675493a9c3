// A full description of one player: its faction index, money and resources,
// name, home sector, the sectors it knows and its relations to other factions.
//
// Byte layout, after the type (int32, 6):
//   index                  int32
//   money                  int32
//   name                   uint32 length + bytes
//   home sector            x, y int16 each
//   known sector count     int32 (signed)
//   known sectors          each in the SectorView stream form, in list order
//   resources              uint32 count + int32 amounts
//   relation count         int32 (signed)
//   relations              per faction in ascending order: faction int32,
//                          level int32
// The resources come after the known sectors, although they are held before
// the name. A default message takes 60 bytes: 4 + 4 + 4 + 4 + 4 + 4 + 32 + 4.
//
// Reading empties the known sectors and the relations first, then reads in
// the order above. A count of 0 or less reads nothing; no count reserves more
// than the bytes left could hold. The first relation of a faction stays, a
// later one for the same faction is dropped. The home sector is clamped into
// the galaxy. A wrong type or a stream that ends early throws (Message.h,
// std::out_of_range) and leaves what was read before; a half-read message is
// dropped, never applied.
//
// The message owns its fields by value; copies are deep. Threads: one thread
// at a time per message; no lock.
#pragma once

#include "Game/Relation.h"
#include "Plans/Resources.h"
#include "Scene/Message.h"
#include "Scene/SectorView.h"
#include "Utilities/Coordinates.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class PlayerInfoMessage final : public Message
{
public:
    // Faction 0, no money, seven zero amounts, no name, home (0, 0), nothing
    // known, no relations.
    PlayerInfoMessage();
    PlayerInfoMessage(int32_t index, int32_t money, const Resources& resources, const std::string& name,
                      const Coordinates& homeSector, const std::vector<SectorView>& knownSectors,
                      const std::map<int32_t, Relation>& relations);
    PlayerInfoMessage(const PlayerInfoMessage&) = default;
    PlayerInfoMessage& operator=(const PlayerInfoMessage&) = default;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    int32_t index = 0;
    int32_t money = 0;
    Resources resources;
    std::string name;
    Coordinates homeSector;
    std::vector<SectorView> knownSectors;
    // One relation per faction, by faction index.
    std::map<int32_t, Relation> relations;

private:
    void readKnownSectors(IInDataStream& stream);
    void readRelations(IInDataStream& stream);
};

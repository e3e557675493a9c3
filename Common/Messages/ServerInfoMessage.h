// The settings of the galaxy and the list of its factions, as a server
// describes itself to a player joining it.
//
// Byte layout, after the type (int32, 17):
//   settings        int32, flag 1 byte, float32, seed text (uint32 length +
//                   bytes), galaxy seed 8 bytes (ServerSettings.h)
//   faction count   uint32
//   per faction     index int32, player flag 1 byte, name (uint32 length +
//                   bytes), home sector x, y int16 each (FactionInfo.h)
// A default message is 29 bytes: 4 + 21 + 4.
//
// Reading empties the faction list first; no count reserves more than the
// bytes left could hold. A wrong type or a stream that ends early throws
// (Message.h, std::out_of_range) and leaves what was read before; a
// half-read message is dropped, never applied.
//
// The message owns its fields by value; copies are deep. Threads: one thread
// at a time per message; no lock.
#pragma once

#include "Game/FactionInfo.h"
#include "Game/ServerSettings.h"
#include "Scene/Message.h"

#include <vector>

class ServerInfoMessage final : public Message
{
public:
    // Default settings, no factions.
    ServerInfoMessage();
    ServerInfoMessage(const ServerSettings& settings, const std::vector<FactionInfo>& factions);
    ServerInfoMessage(const ServerInfoMessage&) = default;
    ServerInfoMessage& operator=(const ServerInfoMessage&) = default;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    ServerSettings settings;
    std::vector<FactionInfo> factions;
};

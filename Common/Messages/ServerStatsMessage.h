// Named statistics of a server, each a value written as text.
//
// Byte layout, after the type (int32, 39):
//   pair count   uint32
//   per pair     name, then value (uint32 length + bytes each), in ascending
//                byte-wise order of the name
// An empty message is 8 bytes.
//
// Reading empties the statistics first; of two pairs with one name the later
// value wins (unlike the generic map reader, which keeps the first). A wrong
// type or a stream that ends early throws (Message.h, std::out_of_range) and
// leaves the pairs read before; a half-read message is dropped, never applied.
//
// The message owns its map; copies are deep. Threads: one thread at a time
// per message; no lock.
#pragma once

#include "Scene/Message.h"

#include <map>
#include <string>

class ServerStatsMessage final : public Message
{
public:
    ServerStatsMessage();
    explicit ServerStatsMessage(const std::map<std::string, std::string>& stats);
    ServerStatsMessage(const ServerStatsMessage&) = default;
    ServerStatsMessage& operator=(const ServerStatsMessage&) = default;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    std::map<std::string, std::string> stats;
};

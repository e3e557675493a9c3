// Lists for the management of a server: names, four lists of numbers and
// mails; what they mean belongs to whoever fills them.
//
// Byte layout, after the type (int32, 38), each list as a uint32 count and
// its elements:
//   names     strings (uint32 length + bytes each)
//   values1   uint32 each
//   mails     each in the Mail stream form (Mail.h)
//   values2, values3, values4   uint32 each
// The mails come before values2 although they are declared last. A default
// message is 28 bytes: the type and six zero counts.
//
// Reading empties each list before reading it; no count reserves more than
// the bytes left could hold. A wrong type, a stream that ends early or a
// damaged mail throws (Message.h, std::out_of_range, the mail's reader) and
// leaves the lists read before; a half-read message is dropped, never applied.
//
// The message owns its lists; a copy has its own lists (mails copy as
// Mail.h says). Threads: one thread at a time per message; no lock.
#pragma once

#include "Game/Mail.h"
#include "Scene/Message.h"

#include <cstdint>
#include <string>
#include <vector>

class ManagementMessage final : public Message
{
public:
    // All lists empty; deserialize fills them.
    ManagementMessage();
    ManagementMessage(const ManagementMessage&) = default;
    ManagementMessage& operator=(const ManagementMessage&) = default;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    std::vector<std::string> names;
    std::vector<uint32_t> values1;
    std::vector<uint32_t> values2;
    std::vector<uint32_t> values3;
    std::vector<uint32_t> values4;
    std::vector<Mail> mails;
};

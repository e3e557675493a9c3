// A sector request of type 10 with two plain int32 values, carried as given
// (ValuePairMessage.h has the byte layout: 16 bytes).
#pragma once

#include "ValuePairMessage.h"

class BreakObjectMessage final : public ValuePairMessage
{
public:
    // Sector (0, 0), both values 0.
    BreakObjectMessage();
    BreakObjectMessage(const Coordinates& sector, int32_t first, int32_t second);
};

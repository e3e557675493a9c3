// Enters one record into the block type table when it is constructed.
//
// Used only by static objects, so that the table is complete before main
// starts. An id that is registered again keeps its first record.
#pragma once

class BlockTypeRegistrar
{
public:
    // The factors come as floats and are stored widened to double (0.01 is kept as 0.009999999776482582).
    BlockTypeRegistrar(int id, const char* name, int shape, int category, float volumeFactor, float massFactor,
                       float durabilityFactor, float valueFactor, float resourceFactor, float moneyFactor,
                       float volumeMoney, bool shaded, bool intangible);
};

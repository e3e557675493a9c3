/*
 * Builds a complete record from the constructor's arguments and puts it into the shared table.
 */
#include "BlockTypeRegistrar.h"

#include "BlockType.h"

BlockTypeRegistrar::BlockTypeRegistrar(int id, const char* name, int shape, int category, float volumeFactor,
                                       float massFactor, float durabilityFactor, float valueFactor,
                                       float resourceFactor, float moneyFactor, float volumeMoney, bool shaded,
                                       bool intangible)
{
    BlockType type;
    type.shape = shape;
    type.category = category;
    // Copies the characters, so the pointer need not outlive the call; it must not be null.
    type.name = name;
    type.volumeFactor = volumeFactor;
    type.massFactor = massFactor;
    type.durabilityFactor = durabilityFactor;
    type.valueFactor = valueFactor;
    type.resourceFactor = resourceFactor;
    type.moneyFactor = moneyFactor;
    type.volumeMoney = volumeMoney;
    type.shaded = shaded;
    type.intangible = intangible;
    // try_emplace leaves an existing entry untouched, where assigning through operator[] would
    // replace it.
    getBlockTypes().try_emplace(id, std::move(type));
}

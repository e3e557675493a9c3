/*
 * Stores the block type and material, raising the dirty flag even when the value is unchanged.
 */
#include "BlockBrush.h"

#include "PlayerBuildingState.h"

BlockBrush::BlockBrush(Client&, PlayerBuildingState& state) : Brush(&state.getSession(), &state)
{
}

void BlockBrush::setBlockType(int type)
{
    blockType = type;
    dirty = true;
}

void BlockBrush::setMaterial(const Material& value)
{
    material = value;
    dirty = true;
}

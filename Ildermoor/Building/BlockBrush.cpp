#include "BlockBrush.h"

#include "Ildermoor/Client/Client.h"

BlockBrush::BlockBrush(Client& client, PlayerBuildingState& state)
    : Brush(client.getSession(), &state)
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

#include "ColorBrush.h"

#include "Ildermoor/Client/Client.h"

ColorBrush::ColorBrush(Client& client, PlayerBuildingState& state) : Brush(client.getSession(), &state)
{
}

#include "TurretBrush.h"

#include "Ildermoor/Client/Client.h"

TurretBrush::TurretBrush(Client& client, PlayerBuildingState& state) : Brush(client.getSession(), &state)
{
}

#include "SelectionBrush.h"

#include "Ildermoor/Client/Client.h"

SelectionBrush::SelectionBrush(Client& client, PlayerBuildingState& state) : Brush(client.getSession(), &state)
{
}

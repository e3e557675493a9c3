#include "FrameSelectionBrush.h"

#include "Ildermoor/Client/Client.h"

FrameSelectionBrush::FrameSelectionBrush(Client& client, PlayerBuildingState& state) : Brush(client.getSession(), &state)
{
}

#include "FrameSelectionBrush.h"

#include "PlayerBuildingState.h"

FrameSelectionBrush::FrameSelectionBrush(Client&, PlayerBuildingState& state) : Brush(&state.getSession(), &state)
{
}

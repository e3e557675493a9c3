/*
 * Ties the colour brush to the building state and its session.
 */
#include "ColorBrush.h"

#include "PlayerBuildingState.h"

ColorBrush::ColorBrush(Client&, PlayerBuildingState& state) : Brush(&state.getSession(), &state)
{
}

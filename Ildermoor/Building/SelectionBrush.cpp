/*
 * Passes the building state, and the session it holds, to Brush.
 */
#include "SelectionBrush.h"

#include "PlayerBuildingState.h"

SelectionBrush::SelectionBrush(Client&, PlayerBuildingState& state) : Brush(&state.getSession(), &state)
{
}

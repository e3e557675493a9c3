/*
 * Sets up the brush's base, taking the session from the building state.
 */
#include "TurretBrush.h"

#include "PlayerBuildingState.h"

TurretBrush::TurretBrush(Client&, PlayerBuildingState& state) : Brush(&state.getSession(), &state)
{
}

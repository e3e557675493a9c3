// The building state of a session's player while the player builds: what
// the building windows' items act on. Null without a session or player, and
// in any other player state.
//
// Threads: the main thread only.
#pragma once

class PlayerBuildingState;
class Session;

PlayerBuildingState* currentBuildingState(Session* session);

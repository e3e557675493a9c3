// The building state that the session's player is in, for the windows of
// building mode whose entries configure brushes: null when the session has
// no player or the player is in another state. Threads: the main thread only.
#pragma once

class PlayerBuildingState;
class Session;

PlayerBuildingState* currentBuildingState(const Session* session);

// The local player editing the block plan of one craft. So far only its
// entry test; the state itself comes with building mode.
//
// Entry test (canEnterBuildingMode), in this order; a failing step writes its
// text into reason and answers false, a passing craft leaves reason as it was:
//   the craft has a cp::ClientControlUnit, a cp::Plan and a cp::Owner, else
//     "Your craft doesn't meet all requirements for building.";
//   it is no drone (entity type 2), else "You can't edit your drone. Found a
//     ship first!";
//   it is no fighter (entity type 10), else "You can't edit fighters.".
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/Session/PlayerState.h"

#include <string>

class Entity;

class PlayerBuildingState : public PlayerState
{
public:
    static bool canEnterBuildingMode(ClientPlayer& player, Entity& craft, std::string& reason);

    int getKind() const override { return building; }
};

#pragma once

// What the building-mode tests share.

#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Client/tests/ClientTesting.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Session.h"
#include "Utilities/Color.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// The building state the session's new ship opens within its first frames.
inline PlayerBuildingState& enterBuildingMode(Session& session)
{
    for (int frame = 0; frame < 3 && session.getPlayer()->getStateKind() != PlayerState::building; ++frame)
        session.update(0.016f, false);
    auto* state = dynamic_cast<PlayerBuildingState*>(&session.getPlayer()->getState());
    if (state == nullptr)
        throw std::runtime_error("no building mode");
    return *state;
}


#pragma once

// What the building-mode tests share.

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Client/tests/ClientTesting.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Session.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/Transforms.h"

#include <cmath>
#include <cstdint>
#include <glm/vec3.hpp>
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

// The craft as a flight leaves it: turned 90 degrees about its up axis, then
// 30 about its right axis, and moved by (100, -20, 50), all about its centre
// of rotation (its centre of mass, away from the plan's origin for a plan of
// unequal blocks). A new session's craft sits unturned at the origin, where
// the rotation alone and the whole transform agree.
inline void flyCraftAway(Entity& craft)
{
    cp::Position& position = craft.get<cp::Position>();
    const float degree = float(M_PI) / 180.0f;
    const Matrix yawed = rotate(Matrix(), 90.0f * degree, glm::vec3(0.0f, 1.0f, 0.0f));
    position.jumpRotation(rotate(yawed, 30.0f * degree, yawed.getRight()));
    position.jumpTo(position.getCurrent().getTranslation() + glm::dvec3(100.0, -20.0, 50.0));
}

// Where the scene draws the craft: its position's whole transform.
inline Matrix drawnCraftWorld(const Entity& craft)
{
    return craft.get<cp::Position>().getCurrent().getTransform();
}

// Four grey hull blocks of unequal sizes around a 2 x 2 x 2 root (index 0)
// at the origin: a 3 x 1 x 1 bar along +x (1, its top at y = 0.5), a
// 1 x 2 x 1 post on the root's top (2, its top at y = 3) and a 1 x 1 x 2
// stub along -z (3, its top at y = 0.5). Their centre of mass, the craft's
// centre of rotation, lies away from the plan's origin.
inline BlockPlan unequalBlocksPlan()
{
    BlockPlan plan;
    plan.addBlock(glm::vec3(0.0f), glm::vec3(2.0f), -1, 0, Color(0xff808080u), Material(0), Matrix(), 1);
    plan.addBlock({2.5f, 0.0f, 0.0f}, {3.0f, 1.0f, 1.0f}, 0, 1, Color(0xff808080u), Material(0), Matrix(), 1);
    plan.addBlock({0.0f, 2.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, 0, 2, Color(0xff808080u), Material(0), Matrix(), 1);
    plan.addBlock({0.0f, 0.0f, -2.0f}, {1.0f, 1.0f, 2.0f}, 0, 3, Color(0xff808080u), Material(0), Matrix(), 1);
    return plan;
}

// Building mode entered again where a flight left the craft: the session's
// craft takes the plan in building mode, flies away (flyCraftAway) and the
// player comes back into building mode there. The new state has had no
// update yet.
inline PlayerBuildingState& enterBuildingModeAfterFlight(Session& session, const BlockPlan& plan)
{
    enterBuildingMode(session);
    session.getCraft()->get<cp::Plan>().setPlan(plan);
    ClientPlayer& player = *session.getPlayer();
    player.requestState(PlayerState::flying);
    player.update(0.016f);
    flyCraftAway(*session.getCraft());
    player.requestState(PlayerState::building);
    player.update(0.016f);
    auto* state = dynamic_cast<PlayerBuildingState*>(&player.getState());
    if (state == nullptr)
        throw std::runtime_error("no building mode after the flight");
    return *state;
}

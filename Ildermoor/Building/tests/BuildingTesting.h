#pragma once

// What the building-mode tests share.

#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Client/tests/ClientTesting.h"
#include "Ildermoor/Session/ClientPlayer.h"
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

// A picture read back from GL (its bottom row first) as rows from the top;
// saved as <name>.png to look at when VANTREL_PICTURE_FOLDER is set.
inline std::vector<Color> rowsFromTheTop(const std::vector<Color>& bottomUp, int width, int height,
                                         const std::string& name)
{
    if (!name.empty())
    {
        std::vector<uint8_t> bytes;
        for (const Color& c : bottomUp)
            bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
        saveClientPicture(bytes, width, height, name);
    }
    std::vector<Color> rows;
    for (int y = height - 1; y >= 0; --y)
        rows.insert(rows.end(), bottomUp.begin() + y * width, bottomUp.begin() + (y + 1) * width);
    return rows;
}

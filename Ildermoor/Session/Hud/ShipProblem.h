// One problem of the player's craft as the HUD's problem strip shows it: the
// text of its tooltip (it may hold line breaks), the path of its icon and
// the colour the icon is drawn in. Two problems are equal when all three are.
//
// A plain value; any thread.
#pragma once

#include "Utilities/Color.h"

#include <string>

struct ShipProblem
{
    std::string text;
    std::string icon;
    Color color;

    bool operator==(const ShipProblem& other) const
    {
        return text == other.text && icon == other.icon && color == other.color;
    }
};

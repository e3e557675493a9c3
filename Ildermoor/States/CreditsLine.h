// One line of the scrolling credits: its text, empty for a spacer, and its
// font size in pixels (35 headings, 25 names, 15 web addresses, 25 or 20
// supporters). A spacer still advances the list by one line of its size.
#pragma once

#include <string>

struct CreditsLine
{
    int fontSize = 25;
    std::string text;

    bool operator==(const CreditsLine&) const = default;
};

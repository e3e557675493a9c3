// The order of names in which runs of digits count by their value, so that
// "ship9" comes before "ship10". Used to sort lists of names for display.
#pragma once

#include <string>

// True when a sorts strictly before b. Texts are cut into runs of digits and
// runs of other bytes; runs at the same index compare by value when both are
// digit runs that fit a signed 32-bit integer, and as unsigned bytes
// otherwise; when all shared runs are equal, fewer runs sort first.
// Case-sensitive ("B" before "a"); "x02" and "x2" are equivalent.
bool naturalCompare(const std::string& a, const std::string& b);

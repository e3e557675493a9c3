// Compact display of large numbers and the scalar tolerance comparison.
// All functions are pure.
#pragma once

#include <cstdint>
#include <string>

// Rounded to two decimals, halves away from zero; a rounded zero is +0.
double roundToHundredths(double value);
// Scales above 100 of a unit to the next SI prefix ("k" ... "Y") and rounds to
// two decimals, halves away from zero; the prefix is written to the second argument.
double toSIPrefix(double value, std::string& prefix);
// Number text (six significant digits), prefix, unit: 1536 and "B" give "1.54kB".
std::string toSIString(double value, const std::string& unit);
// As toSIPrefix with the words "k", "mill", "bill", "trill".
double toNumberWord(double value, std::string& word);
// Digits in groups of three joined by ".", with "-" for negative values.
std::string createMonetaryString(int64_t value);

// True when |a - b| <= eps; false for NaN and for a negative eps.
bool equalsEpsilon(float a, float b, float eps);
bool equalsEpsilon(double a, double b, double eps);

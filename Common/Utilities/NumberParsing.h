// Readers of numbers at the start of a text, as formatted stream input reads
// them: leading white space is skipped, the longest number at the front is
// read and the rest ignored ("12abc" gives 12). No number gives 0; a value
// beyond the type's range gives its largest (or, when negative, smallest)
// value. A reader looks at nothing beyond the text it is given.
// All functions are pure and may run on any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Base 10 with an optional sign; no prefix ("0x1A" gives 0).
int32_t parseDecimalInt(const std::string& text);
// Base 16 with an optional 0x or 0X; a minus sign gives the two's complement;
// too large gives 0xFFFFFFFF. "ff808080" gives 0xFF808080.
uint32_t parseHexInt(const std::string& text);
// Sign, digits, optional "." fraction, optional exponent; beyond the float
// range gives the largest finite float of that sign.
float parseFloat(const std::string& text);

// Comma-separated integers, each read as parseDecimalInt reads. Reading stops
// at the first piece without a number and returns what was read before it;
// when the text has no comma at all and holds no number, throws
// std::invalid_argument "Input string '<text>' is not a valid int list".
// An empty text gives an empty list.
std::vector<int32_t> parseIntList(const std::string& text);

// Conversions between UTF-8 byte strings and UTF-16 strings, for the user
// interface and the fonts. Neither reports an error: units and bytes that do
// not form a valid character are dropped by fixed rules (see Utf.cpp).
// Both are pure and may run on any thread.
#pragma once

#include <string>

std::string toUtf8(const std::u16string& text);
std::u16string toUtf16(const std::string& text);

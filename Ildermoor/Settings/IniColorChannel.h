// One channel of a colour that an INI file keeps as an integer 0 to 255.
//
// Read as an unsigned integer of which only the low eight bits count; a
// missing or unconvertible channel takes the fallback, not the value it had.
#pragma once

#include <cstdint>

template <typename Byte> struct IniColorChannel
{
    Byte& value;
    uint8_t fallback;
};

template <typename Byte> IniColorChannel(Byte&, uint8_t) -> IniColorChannel<Byte>;

// A number of things that an INI file keeps as a signed integer, such as the
// size of a shadow map: read like any integer, except that a negative value
// counts as unconvertible and leaves the member as it was.
#pragma once

template <typename Int> struct IniCount
{
    Int& value;
};

template <typename Int> IniCount(Int&) -> IniCount<Int>;

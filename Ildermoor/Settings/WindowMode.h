// How the client window is shown. Stored in "settings.ini" as its integer
// value; a value outside the list is kept as it is.
#pragma once

#include <cstdint>
#include <iosfwd>

enum class WindowMode : int32_t
{
    FullScreen = 0,
    Windowed = 1,
    WindowedSeamless = 2,
};

// "FullScreen", "Windowed", "WindowedSeamless"; "WindowModeUnkown" for any
// other value (the spelling the log has always had).
std::ostream& operator<<(std::ostream& stream, WindowMode mode);

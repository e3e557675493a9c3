/*
 * Streams a window mode's name; a value matching no case leaves the switch and reaches the last
 * return.
 */
#include "WindowMode.h"

#include <ostream>

std::ostream& operator<<(std::ostream& stream, WindowMode mode)
{
    switch (mode)
    {
    case WindowMode::FullScreen:
        return stream << "FullScreen";
    case WindowMode::Windowed:
        return stream << "Windowed";
    case WindowMode::WindowedSeamless:
        return stream << "WindowedSeamless";
    }
    return stream << "WindowModeUnkown";
}

// The colour the user interface is tinted with until the user picks another:
// the default of the UI colour in the user settings and the fallback of each
// of its missing channels. The UI palette takes it from here, so that the
// settings, which lie below the UI, need no UI header.
#pragma once

#include "Utilities/Color.h"

namespace ui
{

// Alpha 255, red 113, green 167, blue 201.
Color defaultBaseColor();

} // namespace ui

/*
 * Builds the opaque default interface tint, passing alpha before the colour channels.
 */
#include "DefaultBaseColor.h"

namespace ui
{

Color defaultBaseColor()
{
    return Color(255, 113, 167, 201);
}

} // namespace ui

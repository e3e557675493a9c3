// The fixed colours of weapon models, opaque.
#pragma once

#include "Utilities/Color.h"

namespace weaponMeshColors
{
inline const Color white(1.0f, 1.0f, 1.0f);
inline const Color lightGrey(0.8f, 0.8f, 0.8f);
inline const Color midGrey(0.6f, 0.6f, 0.6f);
inline const Color darkGrey(0.3f, 0.3f, 0.3f);
inline const Color black(0.0f, 0.0f, 0.0f);
inline const Color darkRed(0.5f, 0.0f, 0.0f);
} // namespace weaponMeshColors

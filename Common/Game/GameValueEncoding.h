// The byte forms of rarities and trading goods live below the components,
// which store them; game code keeps including them under this name.
#pragma once

#include "Persistence/GameValueEncoding.h"

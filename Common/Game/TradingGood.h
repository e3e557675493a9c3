// The game model's TradingGood lives below the components, which store it; game
// code keeps including it under this name.
#pragma once

#include "Utilities/TradingGood.h"

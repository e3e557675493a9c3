/*
 * Gives native code read access to one shared record of balancing numbers, the bounds of the
 * sector grid and two factors computed from levels.
 */
#include "Game/BalancingConstants.h"

#include "Utilities/Coordinates.h"

#include <algorithm>
#include <cmath>

const BalancingConstants& balancingConstants()
{
    // Built on the first call; the language guarantees that this happens once even when threads
    // race.
    static const BalancingConstants constants;
    return constants;
}

double getBalancingFactor2()
{
    return balancingConstants().factor2;
}

double getBalancingFactor3()
{
    return balancingConstants().factor3;
}

double getBalancingFactor4()
{
    return balancingConstants().factor4;
}

double getBalancingFactor5()
{
    return balancingConstants().factor5;
}

double getBalancingFactor8()
{
    return balancingConstants().factor8;
}

double getBalancingFactor9()
{
    return balancingConstants().factor9;
}

int getMinSectorCoordinate()
{
    return Coordinates::minimum;
}

int getMaxSectorCoordinate()
{
    return Coordinates::maximum;
}

int getGalaxySize()
{
    return Coordinates::maximum - Coordinates::minimum + 1;
}

double levelDifferenceFactor(unsigned int a, unsigned int b)
{
    // Levels 3 and 5 give 0.5; from four levels below, the result stays 0.
    return std::max(0.0, 1.0 + 0.25 * (double(a) - double(b)));
}

double levelStrengthFactor(int n)
{
    return std::pow(1.5, n);
}

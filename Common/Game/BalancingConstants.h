// The fixed numbers of the game's economy and geography that native code
// needs: nine balancing constants, the bounds of the sector grid and two
// level factors. Numbers that depend on the place in the galaxy come from the
// galaxy script instead (GalaxyScript.h).
//
// The process-wide record is made with the default values at start-up and
// never changes: any thread may read it.
#pragma once

struct BalancingConstants
{
    // The part of a block's or a plan's undamaged value that the share
    // functions (PlanValues.h) hand out.
    double valueShare = 0.05;
    // The other eight are read through the accessors below by the code that
    // weighs them; only their values are fixed here.
    double factor2 = 0.4;
    double factor3 = 0.025;
    double factor4 = 0.25;
    double factor5 = 0.005;
    double factor6 = 0.2;
    double factor7 = 0.005;
    double factor8 = 0.05;
    double factor9 = 0.0025;
};

const BalancingConstants& balancingConstants();

double getBalancingFactor2();
double getBalancingFactor3();
double getBalancingFactor4();
double getBalancingFactor5();
double getBalancingFactor8();
double getBalancingFactor9();

// The sector grid, both bounds included, the same for x and y: -499 to 500,
// 1000 coordinates. Coordinates clamps every sector into these bounds.
int getMinSectorCoordinate();
int getMaxSectorCoordinate();
int getGalaxySize();

// max(0, 1 + 0.25 (a - b)), the difference taken in double precision, so a
// level below the other's never wraps around.
double levelDifferenceFactor(unsigned int a, unsigned int b);
// 1.5 to the power n.
double levelStrengthFactor(int n);

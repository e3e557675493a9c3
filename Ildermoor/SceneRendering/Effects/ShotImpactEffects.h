// What the client shows and plays when a shot hits a hull or a shield: the
// body of the impact hook of every shot (Shot::setImpactHook), installed
// once at start-up by this unit. The shot handlers have marked the shot spent
// already.
//
// e is the entity of the hit shield or plan; e's scene must be a scene that
// shows the game (IClientScene) for the explosion and the sparks, which are
// skipped in any other scene. In order:
//   1. explosion (component 5 present): addExplosion(point, value x 0.2);
//   2. a shield hit flashes e's cp::ShieldMesh (onHit) when it has one;
//   3. sounds (component 14 not 0), at the point and tied to e: a shield hit
//      plays the shield group and, for damage type 1 (component 1), the
//      metal plasma group too; a hull hit plays the stone group for a block
//      of category 3, else the metal plasma group for damage type 1, else
//      the metal group;
//   4. sparks by component 15, with d the shot's direction, x and the colour
//      a projectile's size and colour, a beam's width and inner colour
//      (world sparks, addSpark):
//      1: n = getInt(10, 20), then per spark velocity (getVector(-0.5, 0.5) -
//         d) x 30, lifetime getFloat(0.05, 0.2), size x + getFloat(-x / 2,
//         x / 2);
//      2: five sparks of velocity getVector(-0.5, 0.5) - d, size 0.5 and
//         lifetime 0.5;
//      other values: none.
// Random draws come from threadRandom in that order. A component without an
// entity shows nothing and plays its sounds tied to no entity (-1).
//
// Threads: the scene's thread only.
#pragma once

#include "Scene/Shot.h"

void showShotImpact(Shot& shot, const Shot::Impact& impact);

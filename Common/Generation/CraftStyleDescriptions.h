// Random descriptions of ship and station styles: the colours, sizes, scales,
// symmetry, the kinds of element to place and their order, and the directions
// they may take. Callers may override fields before they make a generator of
// the description (a faction sets its lasting traits).
//
// Element kinds in the lists: 0 body, 1 arm, 2 short arm, 3 engine, 4 spike,
// 5 disc, 6 spindle. Ships get engines and no docks, no discs or spindles;
// stations docks, no engines and no preferred direction.
//
// Draws, in order (raw values of the random source):
// - both, the colours: getInt(150, 255) and getFloat(50, 170) for the greys
//   (2), getFloat for value, saturation and hue (3), the swap getBool (1);
// - ship: symmetric test (1), scale (1), baseSize getVector (3), variation,
//   armScale, engineScale, bodyScale, ringScale, spikeScale and one unused
//   float (7), maxAntennas (1), an unused getBool (1), armWeight (1),
//   mirrorAxis test (1), allowRings, allowDecorations (2); the counts of arms,
//   short arms, engines, bodies and spikes (5) and, with the flag clear, the
//   no-spikes test (1); the shuffle (one getInt per entry but the last); the
//   arms' direction getBool (1); the preferred direction: test (1) then test
//   (1) and, for a side direction, getInt(0, 4) (1);
// - station: symmetric test (1), scale (1), baseSize getVector (3),
//   variation, armScale, engineScale, bodyScale, one unused float, discScale,
//   spikeScale, spindleScale, ringScale (9), maxAntennas (1), an unused
//   getBool (1), armWeight (1), mirrorAxis test (1) and getInt(0, 2) when it
//   holds (1), allowRings, allowDecorations, crossConnect (3); the counts of
//   short arms, arms, bodies, spikes, discs and spindles (6) and three tests
//   that drop spindles, spikes and discs (3); the order test (1); when it
//   holds the shuffle, then one getInt(0, p) per pass that restricts the
//   spindles to y and -y and one more that ends the passes (none without
//   spindles); otherwise the shuffle alone.
//
// Plain functions; the random source belongs to the caller's thread.
#pragma once

#include <list>

class CraftStyleDescription;
class Random;

// Resets description to the defaults, then draws a ship style's. With the
// flag set, as for a faction's ships, the spikes are always kept; with it
// clear four in five descriptions get none.
void makeShipStyleDescription(CraftStyleDescription& description, Random& random, bool flag);
// Resets description to the defaults, then draws a station style's.
void makeStationStyleDescription(CraftStyleDescription& description, Random& random);

// Reorders the kinds at random: repeatedly moves a randomly chosen one of the
// remaining entries to the end of the result, getInt(0, n - 1) for n
// remaining (no draw for the last).
void shuffleKinds(std::list<int>& kinds, Random& random);

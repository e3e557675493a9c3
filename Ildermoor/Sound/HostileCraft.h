// Whether the player's craft are threatened, for the music: some armed
// foreign craft aims at one of the player's craft, and fires or is an enemy
// of the player.
//
// The craft are the scene's entities with an owner, a control unit, a
// velocity and a bounding sphere. Those owned by the player's faction are
// its own craft, all others foreign; a foreign craft counts only with armed
// weapons, of its own or on a turret (gut::hasArmedTurrets). A foreign craft
// aims at an own craft when its control unit's aim point lies strictly
// inside that craft's bounding sphere or its path sphere: the sphere whose
// diameter is the stretch the craft covers in the next 10 seconds at its
// velocity (centre p + 5 v, radius 5 |v|), so a craft at rest has only its
// bounding sphere. It is hostile when it also has the fire action set, or
// when the player's relation to its owner is that of an enemy (below
// -20000).
//
// An own craft without a position cannot be aimed at and is skipped.
// Positions and velocities are taken in single precision.
//
// Cost: every own craft against every armed foreign craft, sphere tests
// only; the armament and the aim of each foreign craft are read once.
// Threads: the scene's thread only.
#pragma once

class IFaction;
class Scene;

bool hostileCraftNearby(const Scene& scene, const IFaction& player);

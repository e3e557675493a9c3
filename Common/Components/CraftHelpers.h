// Small queries on crafts and turret templates that the client's lists, the
// music selection and scripts share: sort orders for turret templates (each
// true when a sorts before b, later keys only on equal earlier ones; names
// compare as byte strings), whether an entity is armed, and a size measure
// of an entity.
//
// Plain functions without state; the scene's thread only.
#pragma once

class Entity;

class TurretTemplate;

namespace gut
{

// Name ascending, then material, rarity and dps descending.
bool compareTurretsByName(const TurretTemplate& a, const TurretTemplate& b);
// Rarity descending, templates without unarmed weapons first, name
// ascending, then material and dps descending.
bool compareTurretsByRarity(const TurretTemplate& a, const TurretTemplate& b);
// Dps descending only.
bool compareTurretsByDps(const TurretTemplate& a, const TurretTemplate& b);
// Material descending, name ascending, then rarity and dps descending.
bool compareTurretsByMaterial(const TurretTemplate& a, const TurretTemplate& b);

// The entity's own weapons are armed, or the weapons of one of its turrets.
bool hasArmedTurrets(Entity& entity);
// 2 x the bounding sphere's radius, else the bounding box's diagonal, else
// the plan's bounding box diagonal, else 0; a component of another class
// under one of those ids counts as absent.
float getEntitySize(Entity& entity);

} // namespace gut

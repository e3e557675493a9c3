// The order in which turret templates are listed to the player: the rarest
// first, then armed before unarmed, then by the first weapon's name, then
// the better material and the higher damage per second first. All keys come
// from the templates' weapons. A pure function; any thread.
#pragma once

class TurretTemplate;

namespace gut
{

// True when a comes before b (a strict weak order).
bool turretTemplateLess(const TurretTemplate& a, const TurretTemplate& b);

} // namespace gut

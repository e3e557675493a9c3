// The tooltips of inventory items, made by Lua functions: turrets and turret
// templates by "makeTurretTooltip" of "data/scripts/lib/tooltipmaker.lua",
// called with a TurretTemplate copy of the item; a system upgrade by
// "makeTooltip" of the upgrade's own script, called with the upgrade's seed
// (Seed::toInt, an integer) and a Rarity. The result is a copy of the Tooltip
// the function returns: its icon, its lines with all their fields and its
// layout state.
//
// The empty Tooltip (no lines, no icon, size 0 x 0, layout pending) stands
// for every case without one: an item of another kind (no script is
// touched), a script that is missing, broken or refused (an upgrade's path
// must lie inside "data/scripts/", as SystemUpgradeTemplate loads them), a
// missing function, a Lua error (the call reports it and marks the script
// invalid until the cache is cleared), and a first result that is not a
// Tooltip (nothing, nil, a number, a text, another object). A result that
// the typed call cannot convert (a table, a function) is logged as such.
//
// Errors: an item of kind 0 or 1 that is no TurretTemplate, or of kind 2
// that is no SystemUpgradeTemplate, throws std::bad_cast.
// Threads: any thread, each with its own scripts (TooltipScriptCache.h).
#pragma once

#include "Ildermoor/UI/Tooltip.h"

class IInventoryItem;
class SystemUpgradeTemplate;
class TurretTemplate;

Tooltip makeInventoryItemTooltip(const IInventoryItem& item);
Tooltip makeTurretTooltip(const TurretTemplate& turret);
Tooltip makeSystemUpgradeTooltip(const SystemUpgradeTemplate& upgrade);

// The shared script of turret tooltips.
inline const char* const turretTooltipScriptPath = "data/scripts/lib/tooltipmaker.lua";

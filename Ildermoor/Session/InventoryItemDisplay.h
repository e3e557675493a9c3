// How an inventory item shows in the building inventory and the HUD's
// notifications: its tooltip and its icon.
//
// Errors: std::bad_cast for an item whose kind does not match its class (a
// turret or turret template that is no TurretTemplate, an upgrade that is no
// SystemUpgradeTemplate). Threads: makeTooltip any thread (its scripts are
// per thread); renderInventoryItemIcon the thread of the GL context.
#pragma once

#include "Ildermoor/UI/Tooltip.h"

class IInventoryItem;
class Texture;

// makeInventoryItemTooltip (TooltipMakers.h).
Tooltip makeTooltip(const IInventoryItem& item);

// A turret (kind 0) or turret template (kind 1) is drawn into the texture as
// ui::renderTurretTemplateToTexture draws it; items of other kinds leave the
// texture as it is.
void renderInventoryItemIcon(const IInventoryItem& item, Texture& texture);

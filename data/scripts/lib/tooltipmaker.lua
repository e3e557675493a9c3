-- Tooltips of turrets and turret templates, as the building inventory and the
-- inventory notifications show them. The client loads this file once per
-- thread and calls makeTurretTooltip with a copy of the item.
--
-- makeTurretTooltip(turret) takes a TurretTemplate and returns a Tooltip:
--   * the turret's name, centred and bold in its rarity's colour: its first
--     weapon's name and " Turret", or "Unarmed Turret" without weapons;
--   * the rarity's name below it, in the same colour;
--   * a gap, then one line per value, the label left in grey and the value
--     right:
--       "DPS"       damage per second of all weapons, one decimal
--       "Range"     the largest reach in km: one world unit counts as 10 m,
--                   so the rounded reach x 0.01, two decimals
--       "Material"  the name of the highest weapon material, in its colour
--       "Crew"      the number of crew members the turret brings

local titleHeight = 26
local titleFontSize = 16
local lineHeight = 18
local fontSize = 14
local gapHeight = 8
local labelColor = ColorRGB(0.7, 0.7, 0.7)

local function turretName(turret)
    if turret.numWeapons == 0 then
        return "Unarmed Turret"
    end
    return turret.weaponName .. " Turret"
end

local function centredLine(height, size, text, color, bold)
    local line = TooltipLine(height, size)
    line.centerText = text
    line.centerColor = color
    line.centerBold = bold
    return line
end

local function valueLine(label, value, valueColor)
    local line = TooltipLine(lineHeight, fontSize)
    line.leftText = label
    line.leftColor = labelColor
    line.rightText = value
    if valueColor ~= nil then
        line.rightColor = valueColor
    end
    return line
end

function makeTurretTooltip(turret)
    local tooltip = Tooltip()
    local rarity = turret.rarity
    local material = turret.material

    tooltip:addLine(centredLine(titleHeight, titleFontSize, turretName(turret), rarity.color, true))
    tooltip:addLine(centredLine(lineHeight, fontSize, rarity.name, rarity.color, false))
    tooltip:addLine(TooltipLine(gapHeight, fontSize))

    tooltip:addLine(valueLine("DPS", string.format("%.1f", turret.dps)))
    tooltip:addLine(valueLine("Range", string.format("%.2f km", math.floor(turret.reach + 0.5) * 0.01)))
    tooltip:addLine(valueLine("Material", material.name, material.color))
    tooltip:addLine(valueLine("Crew", string.format("%d", turret:getCrew().size)))
    return tooltip
end

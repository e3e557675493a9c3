-- Cargo extension: a system upgrade that enlarges the cargo hold of its ship.
--
-- Every value follows from the upgrade's seed (an integer) and rarity (a
-- Rarity, value -1 Petty to 5 Legendary). With grade g = rarity + 2 (1 to 7)
-- and the seed's variation v = (seed mod 1000) / 1000 (0 to 0.999):
--   cargo bonus  b = 0.05 * g + 0.05 * v    base multiplier of the cargo hold,
--                                           +5 % (Petty) to +40 % (Legendary)
--   energy         = 250000 * b             energy per second (W)
--   price          = floor(1000 * g^2 * (1 + b))   credits
-- The name is the rarity's name with "Cargo Extension", the icon the crane.

local bonusKey = nil

local function grade(rarity)
    return rarity.value + 2
end

local function variation(seed)
    return (seed % 1000) / 1000
end

local function cargoBonus(seed, rarity)
    return 0.05 * grade(rarity) + 0.05 * variation(seed)
end

function getName(seed, rarity)
    return rarity.name .. " Cargo Extension"
end

function getIcon(seed, rarity)
    return "data/textures/icons/cargo-crane.png"
end

function getEnergy(seed, rarity)
    return 250000 * cargoBonus(seed, rarity)
end

function getPrice(seed, rarity)
    local g = grade(rarity)
    return math.floor(1000 * g * g * (1 + cargoBonus(seed, rarity)))
end

-- Installed on a ship: its cargo hold grows by the bonus until the upgrade
-- leaves again.
--
-- What it was installed with (the seed, the rarity's value) and the key of
-- its bonus outlive the script: a copy or a reload of the ship starts it
-- again with "initialize" and no arguments, then hands the values that
-- "secure" gave to "restore".
local installedSeed = nil
local installedRarity = nil

local function applyBonus(seed, rarity)
    local ship = getParentEntity()
    if ship == nil then
        return
    end
    local bonus = cargoBonus(seed, rarity)
    if bonusKey == nil then
        bonusKey = ship:addBaseMultiplier(StatsBonuses.CargoHold, bonus)
    else
        -- Under its old key: a copy of the ship carries the bonus already,
        -- and must not get it twice.
        bonusKey = ship:addKeyedBaseMultiplier(StatsBonuses.CargoHold, bonusKey, bonus)
    end
end

function initialize(seed, rarity)
    if seed == nil or rarity == nil then
        return
    end
    installedSeed = seed
    installedRarity = rarity.value
    applyBonus(seed, rarity)
end

function secure()
    if installedSeed == nil then
        return
    end
    return installedSeed, installedRarity, bonusKey
end

function restore(seed, rarityValue, key)
    if seed == nil or rarityValue == nil then
        return
    end
    installedSeed = seed
    installedRarity = rarityValue
    bonusKey = key
    applyBonus(seed, Rarity(rarityValue))
end

function onDelete()
    if bonusKey == nil then
        return
    end
    local ship = getParentEntity()
    if ship ~= nil then
        ship:removeBonus(bonusKey)
    end
    bonusKey = nil
end

-- The tooltip of the upgrade in inventories and on ships (client scripts).
function makeTooltip(seed, rarity)
    local tooltip = Tooltip()
    tooltip.icon = getIcon(seed, rarity)

    local title = TooltipLine(25, 15)
    title.centerText = getName(seed, rarity)
    title.centerColor = rarity.color
    tooltip:addLine(title)

    local cargo = TooltipLine(15, 14)
    cargo.leftText = "Cargo Hold"
    cargo.rightText = string.format("+%d%%", math.floor(cargoBonus(seed, rarity) * 100 + 0.5))
    tooltip:addLine(cargo)

    local energy = TooltipLine(15, 14)
    energy.leftText = "Energy Consumption"
    energy.rightText = string.format("%.0f kW", getEnergy(seed, rarity) / 1000)
    tooltip:addLine(energy)

    return tooltip
end

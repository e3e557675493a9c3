-- The balancing numbers that depend on a sector's place in the galaxy.
--
-- The galaxy is the square of sectors from -499 to 500 in x and y. Its
-- centre (0, 0) is the richest and the most dangerous place, and every number
-- here follows from a sector's distance d to it, as its closeness
-- c = 1 - d / 707 (1 at the centre, 0 in the far corners):
--
-- * Materials lie in belts around the centre, one belt size (70 sectors) of
--   radius per tier: tier t above 0 reaches out to (7 - t) x 70 sectors, so
--   tier 6 lies innermost within 70 sectors and tier 1 within 420; tier 0 is
--   found everywhere. Beyond its radius a tier fades out across one belt
--   size. Higher tiers are rarer where they occur: weight 1 / (1 + t).
-- * Tech level: 1 + 51 c, rounded down (1 at the rim, 52 at the centre).
--   Weapons do 6 x 1.09^(level - 1) damage per second, mining lasers
--   3 x 1.05^(level - 1); a craft carries six weapons' worth.
-- * Richness 1 + 2 c^2, material strength 1 + 4 c^2, ship volume
--   500 x (1 + 19 c^2) give or take 30 percent.
--
-- Every answer is a pure function of its arguments: any state and thread
-- give the same numbers.

local beltSize = 70
local tierCount = 7
local cornerDistance = math.sqrt(500 * 500 + 500 * 500)

local function distanceToCentre(x, y)
    return math.sqrt(x * x + y * y)
end

local function closeness(x, y)
    return math.max(0, 1 - distanceToCentre(x, y) / cornerDistance)
end

local function techLevel(x, y)
    return math.floor(1 + 51 * closeness(x, y))
end

function Balancing_GetShipVolumeDeviation()
    return 0.3
end

function Balancing_GetMaterialBeltSizeRadius()
    return beltSize
end

function Balancing_GetMaterialBeltRadius(tier)
    if tier <= 0 then
        return cornerDistance
    end
    return (tierCount - tier) * beltSize
end

function Balancing_GetSingleMaterialProbability(x, y, tier)
    if tier < 0 or tier >= tierCount then
        return 0
    end
    local outside = distanceToCentre(x, y) - Balancing_GetMaterialBeltRadius(tier)
    local presence = math.min(1, math.max(0, 1 - outside / beltSize))
    return presence / (1 + tier)
end

function Balancing_GetCraftWeaponDPS(value)
    return value * 6
end

function Balancing_GetSectorRichnessFactor(x, y)
    return 1 + 2 * closeness(x, y) ^ 2
end

function Balancing_GetSectorMaterialStrength(x, y)
    return 1 + 4 * closeness(x, y) ^ 2
end

function Balancing_GetSectorShipVolume(x, y)
    return 500 * (1 + 19 * closeness(x, y) ^ 2)
end

function Balancing_GetSectorWeaponDPS(x, y)
    local level = techLevel(x, y)
    return 6 * 1.09 ^ (level - 1), level
end

function Balancing_GetSectorMiningDPS(x, y)
    local level = techLevel(x, y)
    return 3 * 1.05 ^ (level - 1), level
end

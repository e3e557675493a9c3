-- What a sector looks like before anything in it runs: its name, whether it
-- is a regular sector, whether it lies off the grid, whether it has gates,
-- how dusty its sky is (0 to 3) and the script that runs it.
--
-- Everything follows from the sector's x and y alone, so every thread and
-- every run give the same answers. The seeds are accepted for scripts that
-- want more variety; this one leaves them alone.
--
--     local specs = SectorSpecifics(seed, x, y, serverSeed)
--     specs:initialize(seed, x, y, serverSeed) -- another sector, same object

local SectorSpecifics = {}
SectorSpecifics.__index = SectorSpecifics

local modulus = 2147483647 -- 2^31 - 1, prime

-- A whole number from 0 to modulus - 1 that mixes x, y and a salt. Every
-- product stays far below 2^53, so the arithmetic is exact in Lua numbers.
local function mix(x, y, salt)
    local h = ((x + 1000) * 73856 + (y + 1000) * 19349 + salt * 83492) % modulus
    for _ = 1, 3 do
        h = (h * 48271 + 11) % modulus
    end
    return h
end

local beginnings = {"Ar", "Bel", "Cor", "Dra", "El", "Fen", "Gal", "Hes", "Ir", "Jor", "Kel", "Lum"}
local middles = {"a", "e", "i", "o", "u", "ae", "ei", "ou"}
local endings = {"ron", "mir", "dus", "vel", "tis", "nar", "los", "ven", "sar", "thos"}

local function pick(list, number)
    return list[number % #list + 1]
end

local function sectorName(x, y)
    local h = mix(x, y, 7)
    local word = pick(beginnings, h) .. pick(middles, math.floor(h / 13)) .. pick(endings, math.floor(h / 127))
    return word .. " " .. (math.floor(h / 4093) % 90 + 10)
end

function SectorSpecifics:initialize(seed, x, y, serverSeed)
    local distance = math.sqrt(x * x + y * y)

    self.x = x
    self.y = y
    self.name = sectorName(x, y)
    self.regular = mix(x, y, 1) % 100 < 70
    self.offgrid = not self.regular and mix(x, y, 2) % 100 < 40
    self.gates = self.regular and distance < 450
    self.dustyness = mix(x, y, 3) % 4
    self.scriptName = "drift"
end

function SectorSpecifics:getScript()
    return self.scriptName
end

setmetatable(SectorSpecifics, {
    __call = function(class, seed, x, y, serverSeed)
        local object = setmetatable({}, class)
        object:initialize(seed, x, y, serverSeed)
        return object
    end
})

return SectorSpecifics

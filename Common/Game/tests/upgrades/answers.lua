-- A system upgrade for the conversion tests: each of the four functions
-- answers what its table holds for the seed (nil where it holds nothing);
-- seed 0 answers no value at all, seed 99 raises a Lua error.

local function answer(answers, seed)
    if seed == 0 then
        return
    elseif seed == 99 then
        error("asked for seed 99")
    end
    return answers[seed]
end

function getName(seed, rarity)
    return answer({[1] = 42, [2] = "Shield Booster", [3] = 2.5, [4] = true}, seed)
end

function getIcon(seed, rarity)
    return answer({[1] = "data/textures/icons/shield.png", [2] = 7}, seed)
end

function getEnergy(seed, rarity)
    return answer({[1] = "2.5", [2] = 3, [3] = "abc", [4] = 0.25}, seed)
end

function getPrice(seed, rarity)
    return answer({[1] = 12.9, [2] = -12.9, [3] = "17", [4] = "abc"}, seed)
end

-- A system upgrade for the ship system tests. "initialize" and "getEnergy"
-- note what they were given as "<seed> <rarity number>"; "getEnergy"
-- answers as the global "answer" says: a value to return as it is, or one
-- of the words "nothing", "rarity" (the Rarity object) and "terminate" (the
-- script ends itself and answers 1).

function initialize(seed, rarity)
    initializedWith = seed .. " " .. rarity.value
end

function getEnergy(seed, rarity)
    askedWith = seed .. " " .. rarity.value
    if answer == "nothing" then
        return
    elseif answer == "rarity" then
        return rarity
    elseif answer == "terminate" then
        terminate()
        return 1
    end
    return answer
end

function onDelete()
    deleted = true
end

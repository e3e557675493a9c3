-- A system upgrade that does not even load.
function getName(seed, rarity)
    return "never"

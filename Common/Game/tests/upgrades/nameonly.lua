-- A system upgrade that knows only its name; the version line lets a test
-- see which copy of the file a thread has loaded.
version = 1

function getName(seed, rarity)
    return "Version " .. version
end

-- A second entity script for the tests of the Entity script methods; it
-- answers its own name, so a test can tell which script was found.

function name()
    return "other"
end

-- An entity script that notes every call that reaches it in the global
-- `notes`, one line each. It has "updateClient" but no "update", and ends
-- itself in its next update once a test sets the global `finish`.
notes = ""

local function note(line)
    notes = notes .. line .. "\n"
end

function initialize()
    note("initialize")
end

function updateClient(timeStep)
    note(string.format("updateClient %.2f", timeStep))
    if finish then
        terminate()
    end
end

function onSectorChanged()
    note("onSectorChanged")
end

function onIndexChanged(index)
    note("onIndexChanged " .. index)
end

function onDelete()
    note("onDelete")
end

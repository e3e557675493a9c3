-- A script that notes every entity callback that reaches it in the global
-- `heard`, one line per call: the name of the function called, then its
-- arguments as Lua sees them, as in "own_onBlockDamaged(9, 4, nil, 12.5)".
-- Every global name of the form "<listener>_on<Callback>" answers with such a
-- function, so a test registers callbacks under names that also say which
-- sender delivered them.
heard = ""

local function note(name, ...)
    local parts = {}
    for i = 1, select("#", ...) do
        parts[i] = tostring((select(i, ...)))
    end
    heard = heard .. name .. "(" .. table.concat(parts, ", ") .. ")\n"
end

setmetatable(_G, {
    __index = function(_, name)
        if type(name) == "string" and name:find("^%a+_on%u") then
            return function(...) note(name, ...) end
        end
    end,
})

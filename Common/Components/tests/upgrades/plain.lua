-- A script of an entity that is no upgrade: it costs no energy.
function initialize()
end

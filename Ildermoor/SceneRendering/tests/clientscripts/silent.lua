-- An entity script with neither "update" nor "updateClient".
function initialize()
end

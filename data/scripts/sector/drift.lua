-- The script of a sector where nothing happens on its own: the player's
-- craft drifts among the backdrop, and other scripts may add to it.

function initialize()
end

function getUpdateInterval()
    return 60
end

function update(timeStep)
end

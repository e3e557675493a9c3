-- An entity script for the tests of the Entity script methods.

function initialize(...)
    initializeCount = select('#', ...)
    firstInitializeValue = ...
end

function howInitialized()
    return initializeCount, firstInitializeValue
end

function sumAndName(a, b)
    return a + b, "sum"
end

function echo(...)
    return ...
end

function position()
    return vec3(1, 2, 3)
end

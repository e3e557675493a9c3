// Random generators in scripts: the Lua type Random, whose objects each own a
// generator (Random) with its own engine. Generators made from equal seeds
// give equal sequences in every script and every run; copying an object
// (copy(r), or a native value pushed into a state) copies the engine state,
// so the copy continues the same sequence on its own.
//
// Lua name "Random", metatable "Vantrel.ScriptRandom"; every kind of script has it.
//   Random(), Random:new()     seeded with 5489
//   Random(seed)               seeded with the Seed's value; anything else at
//                              position 2 logs "error constructing Random" and
//                              gives nil
// Methods, in this order; truth values are the integers 1 and 0, not booleans,
// so 0 counts as true in a Lua condition. The raw values each call consumes
// are those of the Random call it forwards to.
//   r:test(p)          1 with probability p ("float"; anything but a number reads 0)
//   r:getBool()        1 or 0
//   r:getInt()         the low 32 bits of one raw value, read as signed
//   r:getInt(n)        0 to n, both included; 0 without a draw for n = 0
//   r:getInt(a, b)     a to b, both included; a without a draw when a equals b
//   r:getFloat()       0 to 0.999999
//   r:getFloat(m)      from 0 toward m
//   r:getFloat(a, b)   from the smaller toward the larger
//   r:getVector(...)   a new vec3, z drawn first, then y, then x: (a, b) both
//                      vec3: each component between its own two ends; a vec3:
//                      each component toward its own component (b ignored);
//                      two numbers: every component between them; one number
//                      (the first, else the second): every component toward it;
//                      none: (0, 0, 0) without a draw
//   r:getDirection()   a new vec3 of length 1 (uniform in the cube, not the sphere)
//   r:createSeed()     a new Seed holding one raw value
//   r:setSeed(seed)    reseeds as Random(seed) seeds; no result
// getInt, getFloat and getVector read positions 2 and 3 as script values
// (nil or missing is absent) and convert them with Scripting::toInt or
// toFloat, failing with their errors ("tried converting user data to int",
// "stoi", ...). No properties: r.foo is nil, r.foo = 1 raises Lua's error.
//
// Threads: belongs to the state that made it; the bindings run on the thread
// of their script. Nothing is locked.
#pragma once

#include "Scripting/UserObject.h"
#include "Utilities/Random.h"

#include <cstdint>
#include <glm/vec3.hpp>

class ScriptTypeInfo;
class ScriptValue;

class ScriptRandom final : public UserObject
{
public:
    // Seeded with 5489.
    ScriptRandom() = default;
    explicit ScriptRandom(const Seed& seed) : random(seed) {}

    bool test(float probability) { return random.test(probability); }
    bool getBool() { return random.getBool(); }
    glm::vec3 getDirection() { return random.getDirection(); }
    Seed createSeed() { return random.createSeed(); }
    void setSeed(const Seed& seed) { random.setSeed(seed); }

    // The form follows the values present, as the Lua methods choose it.
    // Throw what Scripting::toInt or toFloat throws.
    int32_t getInt(const ScriptValue& first, const ScriptValue& second);
    float getFloat(const ScriptValue& first, const ScriptValue& second);
    glm::vec3 getVector(const ScriptValue& first, const ScriptValue& second);

private:
    Random random;
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptRandom>();

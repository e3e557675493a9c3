// An optional decoration of a weapon model: a plain value that a builder
// fills with measures and, when a random choice picks it, applies to the
// generator. Decorations draw no random numbers; they only append blocks.
#pragma once

class WeaponMeshGenerator;

class WeaponSpecial
{
public:
    virtual ~WeaponSpecial() = default;

    virtual void apply(WeaponMeshGenerator& generator) const = 0;
};

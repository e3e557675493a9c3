// The shot a weapon fires, kept as a template: exactly one Projectile or one
// Beam, owned by the holder, with a view of it under its own kind (the view of
// the other kind is null).
//
// A value: a copy holds a copy of the shot, never the same one, and
// assignment or the setters replace the held shot by a fresh copy, so no two
// holders ever share a shot. A new holder holds a default projectile.
//
// Threads: one thread at a time per holder; no lock.
#pragma once

#include "Scene/Shot.h"

#include <memory>

class Beam;
class Projectile;

class ShotHolder
{
public:
    ShotHolder();
    ShotHolder(const ShotHolder& other);
    ShotHolder& operator=(const ShotHolder& other);
    ~ShotHolder();

    // Each holds a copy of the given shot in place of the old one, which is
    // deleted; the argument may be the held shot itself.
    void setProjectile(const Projectile& projectile);
    void setBeam(const Beam& beam);

    Shot& getShot() { return *shot; }
    const Shot& getShot() const { return *shot; }
    // Null unless the held shot is of that kind.
    Projectile* getProjectile() { return projectile; }
    const Projectile* getProjectile() const { return projectile; }
    Beam* getBeam() { return beam; }
    const Beam* getBeam() const { return beam; }

private:
    std::unique_ptr<Shot> shot;
    Projectile* projectile = nullptr;
    Beam* beam = nullptr;
};

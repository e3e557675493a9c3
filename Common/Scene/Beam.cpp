/*
 * Counts a beam's life in updates, not time, and bounds its segment by a sphere around the
 * midpoint.
 */
#include "Beam.h"

#include "Plans/Sphere.h"
#include "Utilities/Ray.h"

void Beam::update(Scene&, float)
{
    if (updated)
        spent = true;
    updated = true;
}

Sphere Beam::boundingSphere() const
{
    return Sphere(position + direction * (length * 0.5f), length * 0.5f);
}

Ray Beam::segment() const
{
    return Ray(position, direction * length);
}

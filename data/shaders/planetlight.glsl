// What the planet programs share behind planet.vert (include level.glsl
// first): the surface cube and the light that Planet::draw sets, the
// planet's own direction at the fragment, by which every map of the planet
// is looked up, and the light on a normal. lightDir is the direction in
// which the sunlight travels; lightColor and ambientColor are the light's
// colour.
uniform samplerCube surfaceTexture;
uniform mat4 mOrientation;
uniform vec3 lightDir;
uniform vec3 lightColor;
uniform vec3 ambientColor;
uniform vec3 eye;

VARYING vec3 fragmentPosition;
VARYING vec3 surfaceDirection;
VARYING vec3 worldNormal;

vec3 planetDirection()
{
    return normalize(surfaceDirection);
}

vec3 sphereNormal()
{
    return normalize(worldNormal);
}

// A normal of a normal map (the planet's frame, stored as rgb x 0.5 + 0.5)
// turned with the planet into the world.
vec3 worldOfMapNormal(vec3 stored)
{
    return normalize(mat3(mOrientation) * (stored * 2.0 - 1.0));
}

float sunlight(vec3 normal)
{
    return max(dot(normal, -lightDir), 0.0);
}

// 1 deep on the night side, 0 in the light, with a soft dusk between.
float nightSide()
{
    return 1.0 - smoothstep(-0.15, 0.1, dot(sphereNormal(), -lightDir));
}

// The surface's colour in the sunlight with a little ambient light, and the
// sun's reflection as far as the surface shines (its alpha).
vec3 litSurface(vec4 surface, vec3 normal)
{
    vec3 toEye = normalize(eye - fragmentPosition);
    vec3 halfway = normalize(toEye - lightDir);
    float shine = surface.a * pow(max(dot(normal, halfway), 0.0), 32.0) * step(0.0, dot(normal, -lightDir));
    return surface.rgb * (lightColor * sunlight(normal) + ambientColor * 0.03) + lightColor * shine * 0.5;
}

// Clouds of the given cover over the lit surface, lit on the sphere's normal.
vec3 underClouds(vec3 lit, float cover)
{
    return mix(lit, lightColor * sunlight(sphereNormal()) + ambientColor * 0.03, cover);
}

// The atmosphere seen edge-on at the rim, brighter on the sunny side.
vec3 atmosphereRim(vec3 atmosphereColor)
{
    vec3 toEye = normalize(eye - fragmentPosition);
    float graze = 1.0 - max(dot(sphereNormal(), toEye), 0.0);
    return atmosphereColor * pow(graze, 3.0) * (0.2 + sunlight(sphereNormal()));
}

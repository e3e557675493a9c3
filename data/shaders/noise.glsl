// Gradient noise in three dimensions, read from the permutation texture that
// a seed makes (PermutationTexture): its texel in column x of row y holds as
// alpha v = P[(x + P[y]) mod 256] and as red, green, blue 64 x (g + 1) for
// the components g (-1, 0 or 1) of the gradient of v. The lattice point
// (X, Y, Z) takes the gradient of the texel in column h of row Z, where h is
// the alpha at column X of row Y: a hash of all three coordinates in two
// look-ups, the same for the same seed.
//
// gradientNoise(p) lies in about -1 to 1 and is 0 on every lattice point;
// fractalNoise sums octaves of it.
// Include level.glsl first; the sampler is permTexture.

uniform sampler2D permTexture;

vec4 permutationTexel(vec2 columnRow)
{
    return TEXTURE_2D(permTexture, (mod(columnRow, 256.0) + 0.5) / 256.0);
}

// The alpha at column x of row y as the integer it stores.
float latticeHash(vec2 xy)
{
    return floor(permutationTexel(xy).a * 255.0 + 0.5);
}

vec3 latticeGradient(float hash, float z)
{
    return floor(permutationTexel(vec2(hash, z)).rgb * (255.0 / 64.0) + 0.5) - 1.0;
}

// The contribution of the lattice corner at offset (0 or 1 on each axis) from
// the cell, for the position f within the cell.
float cornerWave(float hash, float cellZ, vec3 offset, vec3 f)
{
    return dot(latticeGradient(hash, cellZ + offset.z), f - offset);
}

float gradientNoise(vec3 p)
{
    vec3 cell = floor(p);
    vec3 f = p - cell;
    // Quintic fade: continuous up to the second derivative across cells.
    vec3 w = f * f * f * (f * (f * 6.0 - 15.0) + 10.0);
    float h00 = latticeHash(cell.xy);
    float h10 = latticeHash(cell.xy + vec2(1.0, 0.0));
    float h01 = latticeHash(cell.xy + vec2(0.0, 1.0));
    float h11 = latticeHash(cell.xy + vec2(1.0, 1.0));
    float nearSide = mix(mix(cornerWave(h00, cell.z, vec3(0.0, 0.0, 0.0), f),
                             cornerWave(h10, cell.z, vec3(1.0, 0.0, 0.0), f), w.x),
                         mix(cornerWave(h01, cell.z, vec3(0.0, 1.0, 0.0), f),
                             cornerWave(h11, cell.z, vec3(1.0, 1.0, 0.0), f), w.x),
                         w.y);
    float farSide = mix(mix(cornerWave(h00, cell.z, vec3(0.0, 0.0, 1.0), f),
                            cornerWave(h10, cell.z, vec3(1.0, 0.0, 1.0), f), w.x),
                        mix(cornerWave(h01, cell.z, vec3(0.0, 1.0, 1.0), f),
                            cornerWave(h11, cell.z, vec3(1.0, 1.0, 1.0), f), w.x),
                        w.y);
    return mix(nearSide, farSide, w.z);
}

// Up to eight octaves of gradientNoise, each of twice the frequency and half
// the weight of the one before (the first 0.5), summed: about -1 to 1. Each
// octave is shifted so that no lattice lines up with the first one's.
float fractalNoise(vec3 p, int octaves)
{
    float sum = 0.0;
    float weight = 0.5;
    for (int octave = 0; octave < 8; ++octave)
    {
        if (octave >= octaves)
            break;
        sum += weight * gradientNoise(p);
        p = p * 2.0 + vec3(17.31, 5.17, 11.73);
        weight *= 0.5;
    }
    return sum;
}

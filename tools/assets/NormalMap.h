// Tangent-space normal maps from height fields: x to the right (+u), y up
// (towards row 0), z out of the surface, each stored as 0.5 + 0.5 * n.
#pragma once

class HeightField;
class Image;

// strength scales the slopes: the height difference across one pixel
// counts as strength * difference texels.
Image normalMapOf(const HeightField& heights, float strength);
